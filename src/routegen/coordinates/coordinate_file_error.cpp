/*
 * Turns an errno value into the FileError for a failed read or write, worded by strerror; the
 * caller throws it.
 */
#include "routegen/coordinates/coordinate_file_error.hpp"

#include <cstring>

namespace routegen {

files::FileError cannotRead(const std::string& name, int error) {
  return files::FileError{name, std::strerror(error), "Cannot read"};
}

files::FileError cannotWrite(const std::string& name, int error) {
  return files::FileError{name, std::strerror(error), "Cannot write"};
}

}  // namespace routegen
