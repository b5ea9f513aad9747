// The words of a command line after its subcommand: options and the names
// they work on.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cli {

// Wrong usage: the tool shows the message and the subcommand's usage, status 2.
struct UsageError {
  std::string message;
};

// An option a subcommand accepts, written as typed ("--order", "-o").
struct Option {
  std::string_view name;
  bool takesValue = false;
  bool repeats = false;  // may be given more than once, each value kept in order
};

class Arguments {
 public:
  // "--name value" and "--name=value" both give a value, also one that
  // begins with "-" ("--from -20"); "--" ends the options. An unknown option,
  // a missing value or an option given twice (unless it repeats) is a
  // UsageError; "-" alone is a name (standard input or output).
  Arguments(const std::vector<std::string>& words, std::span<const Option> options);

  bool has(std::string_view option) const { return values_.count(std::string(option)) != 0; }
  std::optional<std::string> value(std::string_view option) const;  // the first value
  // Every value of an option that repeats, in the order given.
  std::vector<std::string> values(std::string_view option) const;
  const std::vector<std::string>& names() const { return names_; }

  // The names, exactly `count` of them, else a UsageError that says what is
  // missing or too much; `what` reads like "FILE.csv FILE.cr5".
  void expectNames(std::size_t count, std::string_view what) const;

  // An option's value as a whole number in [low, high], or the fallback
  // when the option is absent; anything else is a UsageError.
  std::int64_t wholeNumber(std::string_view option, std::int64_t fallback, std::int64_t low,
                           std::int64_t high) const;
  // An option's value as a finite number, or the fallback.
  double number(std::string_view option, double fallback) const;
  // An option's value as a station: a number, or a station text such as
  // 12+34.56 (the form the programs show stations in); or the fallback.
  double station(std::string_view option, double fallback) const;
  // An option's value from a closed list of words, or the fallback.
  std::string choice(std::string_view option, std::string_view fallback,
                     std::span<const std::string_view> allowed) const;

 private:
  std::map<std::string, std::vector<std::string>> values_;
  std::vector<std::string> names_;
};

// A whole number text ("-12", "+7", "300") in [low, high], if it is one.
std::optional<std::int64_t> parseWholeNumber(std::string_view text, std::int64_t low, std::int64_t high);
// "FIRST-LAST", or "N" alone for N-N: both whole numbers in [low, high], if
// the text is that (LAST may lie below FIRST).
std::optional<std::pair<std::int64_t, std::int64_t>> parseWholeNumberRange(std::string_view text, std::int64_t low,
                                                                           std::int64_t high);
// A finite decimal number text ("12.5", "-0.001", "1e3"), if it is one.
std::optional<double> parseNumber(std::string_view text);

}  // namespace cli
