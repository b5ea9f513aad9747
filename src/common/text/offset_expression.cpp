// Offset expressions: the syntax scan, then evaluation with "*" and "/" before
// "+" and "-".
#include "common/text/offset_expression.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "common/text/number_checks.hpp"
#include "common/text/plain_text.hpp"

namespace text {

namespace {

bool isAdditive(char c) { return c == '+' || c == '-'; }
bool isMultiplicative(char c) { return c == '*' || c == '/'; }

// The character scan: an optional sign, then numbers (digits with at most one
// ".") joined by single operators, nothing after the last number.
bool passesSyntax(const std::string& text) {
  bool point = false;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    const bool last = i + 1 == n;
    const bool afterNumber = i > 0 && (isDigit(text[i - 1]) || text[i - 1] == '.');
    if (isAdditive(c)) {
      if (last || (i > 0 && !afterNumber)) return false;
      point = false;
    } else if (isMultiplicative(c)) {
      if (i == 0 || last || !afterNumber) return false;
      point = false;
    } else if (c == '.') {
      if (point) return false;
      if (last && !(i > 0 && isDigit(text[i - 1]))) return false;
      point = true;
    } else if (!isDigit(c)) {
      return false;
    }
  }
  return true;
}

}  // namespace

OffsetValue evaluateOffsetExpression(std::string_view typed) {
  const std::string text = text::withoutBlanks(std::string(typed));
  if (text.empty() || !passesSyntax(text)) return {};

  // Split into numbers and the operators between them; a leading sign belongs
  // to the first number.
  std::vector<double> numbers;
  std::vector<char> operators;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= text.size(); ++i) {
    if (i == text.size() || isAdditive(text[i]) || isMultiplicative(text[i])) {
      numbers.push_back(numericValue(text.substr(start, i - start)));
      if (!std::isfinite(numbers.back())) return {};
      if (i < text.size()) operators.push_back(text[i]);
      start = i + 1;
    }
  }

  // Sum of terms; each term is its numbers multiplied and divided left to right.
  double sum = 0.0;
  double term = numbers[0];
  char termSign = '+';
  for (std::size_t k = 0; k < operators.size(); ++k) {
    const char op = operators[k];
    const double next = numbers[k + 1];
    if (op == '*') {
      term *= next;
    } else if (op == '/') {
      if (next == 0.0) return {};
      term /= next;
    } else {
      sum = termSign == '+' ? sum + term : sum - term;
      termSign = op;
      term = next;
    }
  }
  sum = termSign == '+' ? sum + term : sum - term;
  if (!std::isfinite(sum)) return {};
  return {true, sum};
}

}  // namespace text
