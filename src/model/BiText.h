#pragma once
// A user-visible text in both interface languages (UTF-8). The core never shows anything; it
// hands such texts to the caller, which picks one by the language byte (0 German, 1 English).

#include <stdexcept>
#include <string>

struct TBiText {
  std::string De;
  std::string En;
  const std::string &Pick(int language) const { return language == 1 ? En : De; }
  bool Empty() const { return De.empty() && En.empty(); }
};

// Error of a core operation that reaches the user: carries both texts. what() gives the English.
class TPlatorixError : public std::runtime_error {
public:
  explicit TPlatorixError(TBiText text) : std::runtime_error(text.En), Text(std::move(text)) {}
  TBiText Text;
};
