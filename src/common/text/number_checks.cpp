// Numeric values, plain numbers and letter case of typed text.
#include "common/text/number_checks.hpp"

#include <cmath>
#include <cstdlib>

#include "common/text/text_forms.hpp"

namespace text {

char lowerOf(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

char upperOf(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

namespace {

// Digits enough that an integer part of more cannot be a finite double.
constexpr std::size_t integerDigitsKept = 400;
// Leading zeros of a fraction enough that the value is below the smallest
// double whatever digits follow.
constexpr std::size_t fractionZerosKept = 400;
// Significant digits enough to tell apart every two doubles and every point
// halfway between them (the longest such decimal has 767 digits).
constexpr int significantDigitsKept = 800;

}  // namespace

bool NumericValueReader::add(char c) {
  if (ended_) return false;
  if (!started_) {
    if (c == ' ') return true;
    started_ = true;
    if (c == '-' || c == '+') {
      sign_ = c;
      return true;
    }
  }
  if (isDigit(c)) {
    addDigit(c);
  } else if (c == '.' && !point_) {
    point_ = true;
  } else {
    ended_ = true;
  }
  return !ended_;
}

void NumericValueReader::addDigit(char c) {
  digits_ = true;
  if (tooLarge_) return;
  if (significant_ == 0 && c == '0') {
    if (point_ && fraction_.size() < fractionZerosKept) fraction_ += c;
    return;
  }
  if (significant_ >= significantDigitsKept) {
    if (c != '0') moreDigits_ = true;
    return;
  }
  if (!point_ && integer_.size() >= integerDigitsKept) {
    tooLarge_ = true;
    return;
  }
  (point_ ? fraction_ : integer_) += c;
  ++significant_;
}

double NumericValueReader::value() const {
  if (!digits_) return 0.0;
  // A digit 1 beyond those kept stands for all the digits dropped there.
  const std::string number = sign_ + (integer_.empty() ? "0" : integer_) + "." + fraction_ + (moreDigits_ ? "1" : "");
  return std::strtod(number.c_str(), nullptr);
}

double numericValue(std::string_view text) {
  NumericValueReader reader;
  for (char c : text) {
    if (!reader.add(c)) break;
  }
  return reader.value();
}

bool isPlainNumber(std::string_view text) {
  bool point = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (isDigit(c)) continue;
    if (c == '-' && i == 0) continue;
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    return false;
  }
  return true;
}

std::optional<double> typedStation(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (!isPlainNumber(text)) return text::stationFromText(text);
  const double value = numericValue(text);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::string upperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = upperOf(c);
  return result;
}

std::string lowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = lowerOf(c);
  return result;
}

}  // namespace text
