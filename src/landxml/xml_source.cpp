/*
 * Loads a LandXML document into memory and refuses it by throwing cli::Failure unless it parses
 * and its root is LandXML. Both constructors end in parse(), one after reading the disk and the
 * other on text handed in, so a constructed XmlSource holds a checked document. The raw text stays
 * beside the parsed tree because line numbers are counted from it when asked for.
 */
#include "landxml/xml_source.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "common/cli/tool.hpp"

namespace landxml {
namespace {

std::string readLimited(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) throw cli::Failure{name, std::strerror(errno)};
  std::string contents;
  char buffer[65536];
  // The last, short block makes read() fail yet still leaves bytes in the buffer; the gcount()
  // test keeps them.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    contents.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Checked after each block, so an oversized file is given up at most 64 KiB past the limit.
    if (contents.size() > maxFileBytes) {
      throw cli::Failure{name, "the file is larger than " + std::to_string(maxFileBytes >> 20) +
                                   " MiB, too large for a road design"};
    }
  }
  if (in.bad()) throw cli::Failure{name, std::strerror(errno)};
  return contents;
}

}  // namespace

XmlSource::XmlSource(std::string fileName) : fileName_(std::move(fileName)) {
  contents_ = readLimited(fileName_);
  parse();
}

XmlSource::XmlSource(std::string fileName, std::string contents)
    : fileName_(std::move(fileName)), contents_(std::move(contents)) {
  if (contents_.size() > maxFileBytes) throw cli::Failure{fileName_, "the file is too large for a road design"};
  parse();
}

void XmlSource::parse() {
  // The parser reads no DTD and fetches nothing: entities other than the five
  // predefined ones stay as written.
  pugi::xml_parse_result result =
      document_.load_buffer(contents_.data(), contents_.size(), pugi::parse_default, pugi::encoding_auto);
  if (!result) {
    std::size_t offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0));
    throw cli::Failure{fileName_, std::string("not XML: ") + result.description(),
                       lineAtOffset(contents_, std::min(offset, contents_.size()))};
  }
  // Without a root element the name is empty, so that case fails here too and is reported as
  // "missing".
  if (localName(root()) != "LandXML") {
    throw cli::Failure{fileName_, "not a LandXML file (its root element is " +
                                      (root() ? std::string(root().name()) : std::string("missing")) + ")"};
  }
}

long XmlSource::lineOf(pugi::xml_node node) const {
  std::ptrdiff_t offset = node.offset_debug();
  if (offset < 0) return 0;
  return lineAtOffset(contents_, std::min(static_cast<std::size_t>(offset), contents_.size()));
}

std::string_view localName(pugi::xml_node node) {
  std::string_view name = node.name();
  // "lx:Alignment" gives "Alignment". The view points into the document's own memory and must not
  // outlive it.
  std::size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node child(pugi::xml_node parent, std::string_view name) {
  for (pugi::xml_node node : parent.children()) {
    if (node.type() == pugi::node_element && localName(node) == name) return node;
  }
  return {};
}

std::vector<pugi::xml_node> children(pugi::xml_node parent, std::string_view name) {
  std::vector<pugi::xml_node> found;
  for (pugi::xml_node node : parent.children()) {
    if (node.type() == pugi::node_element && localName(node) == name) found.push_back(node);
  }
  return found;
}

long lineAtOffset(std::string_view contents, std::size_t offset) {
  return 1 + static_cast<long>(std::count(contents.begin(), contents.begin() + static_cast<long>(offset), '\n'));
}

}  // namespace landxml
