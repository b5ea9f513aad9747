// A LandXML file read whole from disk and parsed in memory, with the helpers
// that find elements by their local name (whatever namespace prefix the
// producer used) and tell the line an element stands on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace landxml {

// The largest file read: far beyond any road design, small enough to hold.
inline constexpr std::size_t maxFileBytes = 64u << 20;

class XmlSource {
 public:
  // Reads and parses the file. A file that cannot be read, is too large, is
  // not XML, is cut short or has no LandXML root is refused (cli::Failure,
  // with the line where the parser stopped).
  explicit XmlSource(std::string fileName);
  XmlSource(std::string fileName, std::string contents);

  const std::string& fileName() const { return fileName_; }
  pugi::xml_node root() const { return document_.document_element(); }
  // The line (from 1) on which the node begins; 0 when it is not known.
  long lineOf(pugi::xml_node node) const;

 private:
  void parse();
  std::string fileName_;
  std::string contents_;
  pugi::xml_document document_;
};

// The name after any "prefix:".
std::string_view localName(pugi::xml_node node);
// The first child of the given local name (an empty node when none).
pugi::xml_node child(pugi::xml_node parent, std::string_view name);
// Every child of the given local name, in document order.
std::vector<pugi::xml_node> children(pugi::xml_node parent, std::string_view name);
// The line of text offset (from 1).
long lineAtOffset(std::string_view contents, std::size_t offset);

}  // namespace landxml
