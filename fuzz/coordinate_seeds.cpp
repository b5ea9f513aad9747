// Writes the seed corpus of the coordinate-file fuzz target into a folder,
// through the coordinate-file library's own writer:
//
//   coordinate_seeds FOLDER
//
// direct.cr5  direct mode, points 1 to 4, one empty record, a description cut to 16
// offset.cr5  direct mode from point 100, its third record holding point 103
// scan.cr5    scan mode, records in no order, point 12 twice, an empty record between
#include <cstdio>
#include <string>
#include <vector>

#include "common/files/staged_file.hpp"
#include "routegen/coordinates/new_coordinate_file.hpp"

namespace {

using routegen::NewCoordinateFile;
using routegen::noElevation;
using routegen::PointRecord;

const PointRecord empty{-1, 0.0, 0.0, noElevation, ""};

struct Seed {
  const char* name;
  NewCoordinateFile file;
};

std::vector<Seed> seeds() {
  return {
      {"direct.cr5",
       {"ROUTEGEN FUZZ SEED DIRECT",
        false,
        1,
        {{1, 5000.0, 5000.0, 100.0, "START"},
         {2, 5000.0, 5300.0, noElevation, "PC 1"},
         empty,
         {4, 4912.132, 5512.132, 101.25, "A DESCRIPTION OF SIXTEEN"}}}},
      {"offset.cr5",
       {"ROUTEGEN FUZZ SEED OFFSET",
        false,
        100,
        {{100, 1.0, 2.0, 3.0, "P100"}, {101, 4.0, 5.0, 6.0, "P101"}, {103, 7.0, 8.0, 9.0, "P103"}}}},
      {"scan.cr5",
       {"ROUTEGEN FUZZ SEED SCAN",
        true,
        1,
        {{12, 100.0, 200.0, noElevation, "FIRST 12"},
         {3, 110.0, 210.0, 5.5, "THREE"},
         empty,
         {12, 120.0, 220.0, 6.5, "SECOND 12"},
         {7, 130.0, 230.0, noElevation, ""}}}},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: coordinate_seeds FOLDER\n");
    return 2;
  }
  try {
    for (const Seed& seed : seeds()) {
      routegen::writeNewCoordinateFile(std::string(argv[1]) + "/" + seed.name, seed.file,
                                       files::Existing::replace);
    }
  } catch (const files::FileError& error) {
    std::fprintf(stderr, "coordinate_seeds: %s: %s\n", error.name.c_str(), error.reason.c_str());
    return 1;
  }
  return 0;
}
