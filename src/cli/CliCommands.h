#pragma once
// Command table of platorix-cli. A command file registers itself with a static
// TCliRegistration object:
//   static TCliRegistration reg{{"info", "summary", "help text", &RunInfo, "Übersicht", "Hilfe"}};
// Summary and Help are English; SummaryDe and HelpDe German (English is shown while empty).

#include <functional>
#include <string>
#include <vector>

struct TCliCommand {
  std::string Name;
  std::string Summary;
  std::string Help;
  std::function<int(const std::vector<std::string> &)> Run;
  std::string SummaryDe;
  std::string HelpDe;

  const std::string &SummaryIn(int language) const {
    return language == 1 || SummaryDe.empty() ? Summary : SummaryDe;
  }
  const std::string &HelpIn(int language) const {
    return language == 1 || HelpDe.empty() ? Help : HelpDe;
  }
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
