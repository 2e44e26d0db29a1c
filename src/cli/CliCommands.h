#pragma once
// Command table of platorix-cli. A command file registers itself with a static
// TCliRegistration object:
//   static TCliRegistration reg{{"info", "summary", "help text", &RunInfo}};

#include <functional>
#include <string>
#include <vector>

struct TCliCommand {
  std::string Name;
  std::string Summary;
  std::string Help;
  std::function<int(const std::vector<std::string> &)> Run;
  // Run by another program (DrawCommands.h), which answers --help itself.
  bool Forwarded = false;
};

inline std::vector<TCliCommand> &CliCommandTable() {
  static std::vector<TCliCommand> table;
  return table;
}

struct TCliRegistration {
  explicit TCliRegistration(TCliCommand c) { CliCommandTable().push_back(std::move(c)); }
};

// Exit statuses shared by every command.
constexpr int kExitOk = 0;
constexpr int kExitFile = 1;
constexpr int kExitUsage = 2;
