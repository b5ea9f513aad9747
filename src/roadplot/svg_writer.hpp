// A small writer of standalone SVG 1.1: nested elements with their
// attributes and text, every value escaped, every number in short fixed
// digits. It knows nothing of roads; the views say what to draw.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace svg {

// A place on the page, in the drawing's units; y grows downward.
struct Point {
  double x = 0.0;
  double y = 0.0;
};

// A coordinate or length: fixed notation, at most three decimals, no
// trailing zeros and no "-0" (12.5, 0.125, -3, 0).
std::string number(double value);

// Text with &, <, > and " as entities, fit for content and attribute values.
std::string escaped(std::string_view text);

struct Attribute {
  Attribute(std::string_view attributeName, std::string attributeValue)
      : name(attributeName), value(std::move(attributeValue)) {}
  Attribute(std::string_view attributeName, const char* attributeValue)
      : name(attributeName), value(attributeValue) {}
  Attribute(std::string_view attributeName, double attributeValue)
      : name(attributeName), value(number(attributeValue)) {}
  Attribute(std::string_view attributeName, int attributeValue)
      : name(attributeName), value(std::to_string(attributeValue)) {}

  std::string_view name;
  std::string value;
};
using Attributes = std::vector<Attribute>;

// Path data of absolute commands.
class Path {
 public:
  Path& moveTo(Point p);
  Path& lineTo(Point p);
  // A circular arc of the given radius to p; large when it spans more than
  // a half turn, clockwise on the page when sweep is set.
  Path& arcTo(double radius, bool large, bool clockwise, Point p);
  // A quadratic Bézier to p with the given control point.
  Path& quadTo(Point control, Point p);
  Path& close();
  const std::string& data() const { return data_; }

 private:
  void command(char letter, std::initializer_list<double> values);
  std::string data_;
};

class Writer {
 public:
  // The XML declaration and the opened root element <svg> with the SVG
  // namespace, version 1.1 and the given attributes.
  explicit Writer(const Attributes& rootAttributes);

  void open(std::string_view tag, const Attributes& attributes = {});
  void element(std::string_view tag, const Attributes& attributes);
  void text(std::string_view tag, const Attributes& attributes, std::string_view content);
  void close();
  // Closes every element still open and gives the document.
  std::string finish();

 private:
  void startTag(std::string_view tag, const Attributes& attributes);
  std::string out_;
  std::vector<std::string> open_;
};

}  // namespace svg
