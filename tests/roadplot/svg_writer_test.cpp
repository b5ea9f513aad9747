/*
 * Pins down the text that the SVG writer produces. Markup is parsed back before it is compared, so
 * those checks concern what a reader sees, while numbers and path data are compared as exact
 * strings.
 */
#include "roadplot/svg_writer.hpp"

#include <gtest/gtest.h>

#include "roadplot/svg_reading.hpp"

namespace {

TEST(SvgNumber, ShortFixedDigits) {
  struct Case {
    double value;
    const char* text;
  };
  // Values are rounded to three decimals and trailing zeros dropped, so 99.9999 becomes 100. A
  // value that rounds to zero also loses its minus sign: -0.0001 gives 0.
  const Case cases[] = {{0.0, "0"},         {-0.0, "0"},       {-0.0001, "0"},      {12.5, "12.5"},
                        {0.125, "0.125"},   {-3.0, "-3"},      {1.0 / 3, "0.333"},  {2.0 / 3, "0.667"},
                        {123456.7891, "123456.789"}, {1e-9, "0"}, {1e15, "1000000000000000"}, {99.9999, "100"}};
  for (const Case& c : cases) EXPECT_EQ(svg::number(c.value), c.text) << c.value;
}

TEST(SvgWriter, EscapesTextAndAttributesAndNestsElements) {
  svg::Writer writer(svg::Attributes{{"width", "420mm"}});
  writer.open("g", {{"class", "a<b"}});
  writer.element("circle", {{"cx", 1.5}, {"r", 2}});
  writer.text("text", {{"x", 0.0}}, "12+34.56\\Rt \"5\" & <6>");
  writer.close();
  writer.element("rect", {{"id", "last"}});
  const pugi::xml_document document = roadplot_testing::parseSvg(writer.finish());

  const pugi::xml_node svg = document.child("svg");
  EXPECT_STREQ(svg.attribute("xmlns").value(), "http://www.w3.org/2000/svg");
  EXPECT_STREQ(svg.attribute("version").value(), "1.1");
  EXPECT_STREQ(svg.attribute("width").value(), "420mm");
  const pugi::xml_node g = svg.child("g");
  EXPECT_STREQ(g.attribute("class").value(), "a<b");
  EXPECT_STREQ(g.child("circle").attribute("cx").value(), "1.5");
  EXPECT_STREQ(g.child("circle").attribute("r").value(), "2");
  EXPECT_STREQ(g.child("text").child_value(), "12+34.56\\Rt \"5\" & <6>");
  // Holds only if close() ended the group: otherwise the rect would be a child of g.
  EXPECT_STREQ(g.next_sibling().attribute("id").value(), "last");
}

TEST(SvgPath, AbsoluteCommandsInOrder) {
  svg::Path path;
  // The one radius of 10 is written for both axes with a rotation of 0, and true, false become the
  // flags 1 0.
  path.moveTo({1, 2}).lineTo({3, 4.25}).arcTo(10, true, false, {5, 6}).quadTo({7, 8}, {9, 10}).close();
  EXPECT_EQ(path.data(), "M 1 2 L 3 4.25 A 10 10 0 1 0 5 6 Q 7 8 9 10 Z");
}

}  // namespace
