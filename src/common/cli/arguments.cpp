/*
 * Sorts the words of a command line into options with their values and plain names, then reads
 * single values out as numbers, stations or listed words. The constructor checks each option
 * against the declared ones and keeps its values as text. The typed readers fetch that text
 * through value(), give the fallback when the option is absent and throw UsageError when the text
 * does not fit. The parse functions below them report bad text by an empty result instead, which
 * leaves the wording of the message to the caller.
 */
#include "common/cli/arguments.hpp"

#include <charconv>
#include <cmath>

#include "common/text/text_forms.hpp"

namespace cli {
namespace {

const Option* findOption(std::span<const Option> options, std::string_view name) {
  for (const Option& option : options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// A negative number such as "-20" looks like an option too: it can follow an option as its value,
// but stands as a name only after "--".
bool looksLikeOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

}  // namespace

Arguments::Arguments(const std::vector<std::string>& words, std::span<const Option> options) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (optionsEnded || !looksLikeOption(word)) {
      names_.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    std::size_t equals = word.find('=');
    // Without an "=", equals is npos and substr gives the whole word.
    std::string name = word.substr(0, equals);
    const Option* declared = findOption(options, name);
    if (declared == nullptr) throw UsageError{"unknown option " + name};
    if (values_.count(name) != 0 && !declared->repeats) throw UsageError{"option " + name + " given twice"};
    std::string value;
    if (equals != std::string::npos) {
      if (!declared->takesValue) throw UsageError{"option " + name + " takes no value"};
      value = word.substr(equals + 1);
    } else if (declared->takesValue) {
      if (i + 1 >= words.size()) throw UsageError{"option " + name + " needs a value"};
      // The next word is taken whatever it begins with, even "--", and i moves past it so that the
      // loop does not read it again.
      value = words[++i];
    }
    // An option without a value stores an empty string, so that has() finds it.
    values_[name].push_back(value);
  }
}

std::optional<std::string> Arguments::value(std::string_view option) const {
  auto found = values_.find(std::string(option));
  if (found == values_.end()) return std::nullopt;
  // front() is there for any option found: an entry is made only when a value is added to it.
  return found->second.front();
}

std::vector<std::string> Arguments::values(std::string_view option) const {
  auto found = values_.find(std::string(option));
  return found == values_.end() ? std::vector<std::string>{} : found->second;
}

void Arguments::expectNames(std::size_t count, std::string_view what) const {
  if (names_.size() < count) throw UsageError{"missing " + std::string(what)};
  // names_[count] is the first name too many: with count 2 and the names a, b, c the message is
  // "unexpected c".
  if (names_.size() > count) throw UsageError{"unexpected " + names_[count]};
}

std::int64_t Arguments::wholeNumber(std::string_view option, std::int64_t fallback, std::int64_t low,
                                    std::int64_t high) const {
  auto text = value(option);
  // The fallback is not checked against low and high, so a caller can pass one outside them to
  // tell an absent option apart.
  if (!text) return fallback;
  auto parsed = parseWholeNumber(*text, low, high);
  if (!parsed) {
    throw UsageError{std::string(option) + " takes a whole number from " + std::to_string(low) +
                     " to " + std::to_string(high) + ", not \"" + *text + "\""};
  }
  return *parsed;
}

double Arguments::number(std::string_view option, double fallback) const {
  auto text = value(option);
  if (!text) return fallback;
  auto parsed = parseNumber(*text);
  if (!parsed) throw UsageError{std::string(option) + " takes a number, not \"" + *text + "\""};
  return *parsed;
}

double Arguments::station(std::string_view option, double fallback) const {
  auto text = value(option);
  if (!text) return fallback;
  auto parsed = parseNumber(*text);
  // "12+34.56" fails as a number because the parse stops at the "+", and only then is it read as a
  // station; a plain "1234.56" never gets that far.
  if (!parsed) parsed = text::stationFromText(*text);
  if (!parsed) {
    throw UsageError{std::string(option) + " takes a number or a station such as 12+34.56, not \"" + *text + "\""};
  }
  return *parsed;
}

std::string Arguments::choice(std::string_view option, std::string_view fallback,
                              std::span<const std::string_view> allowed) const {
  auto text = value(option);
  if (!text) return std::string(fallback);
  std::string list;
  for (std::string_view word : allowed) {
    if (*text == word) return *text;
    // Builds the text for the message, such as "pnezd|penzd"; it is used only when no word
    // matches.
    list += (list.empty() ? "" : "|") + std::string(word);
  }
  throw UsageError{std::string(option) + " takes " + list + ", not \"" + *text + "\""};
}

std::optional<std::int64_t> parseWholeNumber(std::string_view text, std::int64_t low, std::int64_t high) {
  // std::from_chars accepts a leading "-" but no "+", so the "+" is cut off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parse must reach the end of the text, which refuses "12a"; a number beyond 64 bits comes
  // back as an error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::optional<std::pair<std::int64_t, std::int64_t>> parseWholeNumberRange(std::string_view text, std::int64_t low,
                                                                           std::int64_t high) {
  // The first dash is the divider, so FIRST cannot be negative: "-5" leaves it empty and gives
  // nothing. "3-7" gives 3 and 7, "3" gives 3 and 3.
  const std::size_t dash = text.find('-');
  const auto first = parseWholeNumber(text.substr(0, dash), low, high);
  const auto last = dash == std::string_view::npos ? first : parseWholeNumber(text.substr(dash + 1), low, high);
  if (!first || !last) return std::nullopt;
  return std::pair{*first, *last};
}

std::optional<double> parseNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::general);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // std::from_chars also reads "inf" and "nan", which are refused here.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace cli
