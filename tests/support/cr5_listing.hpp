// A coordinate file (.cr5) as a listing that a person can read and review,
// and back again, byte for byte: the form in which the end-to-end cases keep
// their coordinate files.
//
//   # a comment; blank lines are ignored too
//   first 1                    header: first point number (-1: records in no order)
//   last 5                     header: last point number
//   lead "TEXT"                header bytes 0-29, only where they are not the
//                              test lead (escapes \xHH, \\ and \")
//   1,1000,1000,100,START      a record: point number, northing, easting,
//   2,1000,1100,,AP            elevation (empty: no elevation), description
//   52 x -1,0,0,,"    "        52 records alike
//   raw 0100000000...          a record that no line above gives, its 45 bytes in hex
//   tail 01000000...           bytes after the last whole record (a cut record), in hex
//
// Records stand in file order. A record line is the point's CSV line in
// PNEZD order (RFC 4180 quotes, shortest round-trip digits), the form that
// cogo imports and exports.
#pragma once

#include <string>

namespace testing_support {

// The coordinate file a listing stands for; throws std::runtime_error
// ("line N: reason") on a line it cannot read.
std::string coordinateFileOfListing(const std::string& listing);

// The listing of a coordinate file: coordinateFileOfListing gives back the
// same bytes for any file of at least the 38 header bytes.
std::string listingOfCoordinateFile(const std::string& bytes);

}  // namespace testing_support
