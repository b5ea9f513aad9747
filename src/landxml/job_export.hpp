// A ROUTEGEN job as the LandXML document an export writes: the baseline
// elements as ROUTEGEN's own baseline code computes them, the profile as it
// loaded it, and the points of the coordinate file.
#pragma once

#include <string>

#include "landxml/landxml_writer.hpp"
#include "routegen/job/job.hpp"

namespace landxml {

struct ExportChoices {
  routegen::JobChoices job;
  bool points = false;          // every point of the coordinate file as a CgPoint
  std::string unit = "meter";
};

// Opens the job, computes its baseline and fills the document (date and time
// left empty). A job ROUTEGEN would refuse throws its routegen::JobError or
// ProfileError, a baseline with a fault its AlignmentError; a baseline with no
// element is refused (cli::Failure).
OutputDocument exportDocument(const ExportChoices& choices);

// A file's base name without its folder and extension: jobs/ROAD.cr5 gives ROAD.
std::string baseNameOf(const std::string& name);

}  // namespace landxml
