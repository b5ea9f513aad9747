// Reads the road design out of a parsed LandXML file.
#pragma once

#include <optional>
#include <string_view>

#include "landxml/design.hpp"
#include "landxml/xml_source.hpp"

namespace landxml {

Design readDesign(const XmlSource& source);

// A number as XML writes one ("12.5", "-3", "+1E3", blanks around), if it is
// a finite one.
std::optional<double> parseValue(std::string_view text);
// "northing easting [elevation]", if the text is two or three numbers.
std::optional<DesignPoint> parsePoint(std::string_view text);

}  // namespace landxml
