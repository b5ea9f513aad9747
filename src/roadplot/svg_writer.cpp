/*
 * Builds an SVG document by appending to strings: Path collects path data, Writer the elements,
 * and both format coordinates through number. Writer keeps the names of its open elements on a
 * stack, which sets the indentation and supplies the closing tags. finish comes last, since it
 * gives the text away.
 */
#include "roadplot/svg_writer.hpp"

#include <charconv>
#include <cmath>

namespace svg {

std::string number(double value) {
  // Thousandths of a millimetre are far below what any printer shows.
  double rounded = std::nearbyint(value * 1000.0) / 1000.0;
  // Negative zero compares equal to zero, so this replaces it: -0.0002 rounds to -0.0 and is
  // written "0".
  if (rounded == 0.0) rounded = 0.0;  // no "-0"
  char buffer[400];  // the digits of any finite double in fixed notation
  auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 3);
  // Infinities and NaN are written as "0", so neither word gets into an attribute.
  if (result.ec != std::errc{} || !std::isfinite(rounded)) return "0";
  std::string text(buffer, result.ptr);
  // The three fixed decimals guarantee a point, which stops the trimming before the whole digits:
  // "100.000" becomes "100." and then "100".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

// Text must pass through here once only, as a second pass would turn "&amp;" into "&amp;amp;". The
// apostrophe can stay because startTag puts attribute values in double quotes.
std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

void Path::command(char letter, std::initializer_list<double> values) {
  if (!data_.empty()) data_ += ' ';
  data_ += letter;
  for (double v : values) data_.append(" ").append(number(v));
}

Path& Path::moveTo(Point p) {
  command('M', {p.x, p.y});
  return *this;
}

Path& Path::lineTo(Point p) {
  command('L', {p.x, p.y});
  return *this;
}

Path& Path::arcTo(double radius, bool large, bool clockwise, Point p) {
  // The radius stands for both axes of the ellipse and the 0.0 for its rotation; the two flags
  // come out of number as plain 0 or 1.
  command('A', {radius, radius, 0.0, large ? 1.0 : 0.0, clockwise ? 1.0 : 0.0, p.x, p.y});
  return *this;
}

Path& Path::quadTo(Point control, Point p) {
  command('Q', {control.x, control.y, p.x, p.y});
  return *this;
}

Path& Path::close() {
  command('Z', {});
  return *this;
}

Writer::Writer(const Attributes& rootAttributes) {
  out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  Attributes root{{"xmlns", "http://www.w3.org/2000/svg"}, {"version", "1.1"}};
  root.insert(root.end(), rootAttributes.begin(), rootAttributes.end());
  open("svg", root);
}

// Leaves the tag without its end, which open, element and text each add in their own way. Tag and
// attribute names are written as they are; only values are escaped.
void Writer::startTag(std::string_view tag, const Attributes& attributes) {
  out_.append(open_.size(), ' ').append("<").append(tag);
  for (const Attribute& a : attributes) {
    out_.append(" ").append(a.name).append("=\"").append(escaped(a.value)).append("\"");
  }
}

void Writer::open(std::string_view tag, const Attributes& attributes) {
  startTag(tag, attributes);
  out_ += ">\n";
  open_.emplace_back(tag);
}

void Writer::element(std::string_view tag, const Attributes& attributes) {
  startTag(tag, attributes);
  out_ += "/>\n";
}

void Writer::text(std::string_view tag, const Attributes& attributes, std::string_view content) {
  startTag(tag, attributes);
  out_.append(">").append(escaped(content)).append("</").append(tag).append(">\n");
}

void Writer::close() {
  if (open_.empty()) return;
  // One space fewer than the stack's size, because the element was indented before its own name
  // was pushed.
  out_.append(open_.size() - 1, ' ').append("</").append(open_.back()).append(">\n");
  open_.pop_back();
}

std::string Writer::finish() {
  while (!open_.empty()) close();
  return std::move(out_);
}

}  // namespace svg
