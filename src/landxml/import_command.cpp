// landxml import: a job (coordinate file, sequence file, PVI file) made from
// one alignment of a LandXML design and its design profile.
#include <sys/stat.h>

#include <limits>
#include <optional>

#include "common/files/writer_lock.hpp"
#include "common/text/text_forms.hpp"
#include "landxml/commands.hpp"
#include "landxml/design_reader.hpp"
#include "landxml/job_files.hpp"
#include "landxml/job_texts.hpp"
#include "landxml/number_text.hpp"
#include "landxml/profile_plan.hpp"
#include "landxml/selection.hpp"
#include "routegen/coordinates/new_coordinate_file.hpp"

namespace landxml {
namespace {

// Where the job goes and what it is called. The folders "out" and "out/" both give "out/A1.SEQ"
// for job A1, and an empty folder gives the bare file name.
struct Job {
  std::string name;
  std::string folder;
  std::string file(const std::string& extension) const {
    return folder + (folder.empty() || folder.back() == '/' ? "" : "/") + name + extension;
  }
};

// The job name given with --job, checked before anything is read.
std::optional<std::string> typedJobName(const cli::Arguments& arguments) {
  std::optional<std::string> typed = arguments.value("--job");
  if (typed) {
    // A bad name typed by the user is a usage error, while an alignment name that yields no job
    // name is a failure of the input file (see jobName).
    if (std::string fault = jobNameFault(*typed); !fault.empty()) throw cli::UsageError{"--job " + *typed + ": " + fault};
  }
  return typed;
}

// A typed name wins and has already been checked by typedJobName; only without one is a name made
// from the alignment's.
std::string jobName(const std::optional<std::string>& typed, const Alignment& alignment, const std::string& fileName) {
  if (typed) return *typed;
  std::string made = jobNameFrom(alignment.name);
  if (made.empty()) {
    throw cli::Failure{fileName, "Alignment \"" + alignment.name + "\" has no letters or digits to name the job; give --job"};
  }
  return made;
}

// stat follows symbolic links, so a link to a folder is accepted. An empty name fails in stat and
// is refused as well.
void checkFolder(const std::string& folder) {
  struct stat status;
  if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) throw cli::Failure{folder, "no such folder"};
}

routegen::NewCoordinateFile coordinateFile(const std::string& jobName, const BaselinePlan& plan) {
  routegen::NewCoordinateFile file;
  file.headerText = jobName;
  // The plan must hold at least one point, as front() on an empty list is undefined.
  file.firstPointNumber = plan.points.front().number;
  for (const BaselinePoint& point : plan.points) {
    // A point without elevation is stored with the noElevation marker, which the export turns back
    // into an absent elevation.
    file.records.push_back({point.number, point.position.northing, point.position.easting,
                            point.position.elevation.value_or(routegen::noElevation), point.description()});
  }
  return file;
}

// The coordinate file comes last: a ROUTEGEN started while the job is being
// replaced finds no coordinate file, or the old one under this run's lock,
// until the new job's other files are in place.
std::vector<JobFile> jobFiles(const Job& job, const BaselinePlan& plan, const std::optional<ProfilePlan>& pvi) {
  std::vector<JobFile> files;
  auto text = [](std::string contents) {
    // The contents are captured by value, because the returned functions run later, when this
    // function's locals are gone.
    return [contents](const std::string& name, files::Existing existing) { files::writeWholeFile(name, contents, existing); };
  };
  files.push_back({job.file(".SEQ"), text(sequenceFile(job.name, plan).text)});
  if (pvi) files.push_back({job.file(".PVI"), text(pviText(pvi->entries))});
  routegen::NewCoordinateFile coordinates = coordinateFile(job.name, plan);
  // Captured by value for the same reason. Nothing is written yet: the file is made when
  // writeJobFiles is given the list.
  files.push_back({job.file(".cr5"), [coordinates](const std::string& name, files::Existing existing) {
                     routegen::writeNewCoordinateFile(name, coordinates, existing);
                   }});
  return files;
}

// With --force the job's files are replaced: each one that is there is locked
// first, so that none is replaced while another program writes it.
std::vector<files::WriterLock> lockReplaced(const std::vector<JobFile>& jobFiles, bool force) {
  std::vector<std::string> names;
  for (const JobFile& file : jobFiles) names.push_back(file.name);
  // Without --force nothing is locked and the list is empty. The caller has to keep the returned
  // locks until the files are written.
  return force ? files::lockAllForWriting(names) : std::vector<files::WriterLock>{};
}

// A PVI file of the job replaced is left as it was (it may be one the surveyor
// made by hand), but a ROUTEGEN run that is given it takes its elevations.
void warn(const cli::Streams& streams, const std::string& fileName, const Design& design,
          const std::optional<ProfilePlan>& pvi, const BaselinePlan& plan, const Job& job) {
  // Without a profile jobFiles leaves the PVI file out of its list, so one already there under the
  // job's name was not written by this run.
  if (!pvi && files::nameTaken(job.file(".PVI"))) {
    cli::say(streams, {job.file(".PVI"), "kept from before: the design has no profile, so it is not the new job's; "
                                         "remove it unless it belongs to this alignment"});
  }
  if (pvi) {
    ProfileReach reach = profileReach(plan, 1.0);
    for (const std::string& gap : coverageGaps(pvi->entries, reach.startStation, reach.endStation)) {
      cli::say(streams, {fileName, gap + "; ROUTEGEN gives points there no elevation, and its TDS road design refuses"});
    }
  }
  for (const std::string& kind : design.notCarried) cli::say(streams, {fileName, "not carried over: " + kind});
}

// What ROUTEGEN's start-up asks, with the answers that open this job.
void report(std::ostream& out, const Job& job, const Alignment& alignment, const Design& design,
            const BaselinePlan& plan, const DesignProfile* profile, const std::vector<std::string>& notes) {
  auto answer = [&out](const std::string& question, const std::string& value) {
    // Pads the question to 28 columns: "COGO file name" has 14 characters and gets 14 spaces. A
    // question of 28 or more gets a single space, which also keeps the unsigned subtraction from
    // wrapping.
    out << "  " << question << std::string(question.size() < 28 ? 28 - question.size() : 1, ' ') << value << '\n';
  };
  out << "Job " << job.name << " from alignment \"" << alignment.name << "\" (linear unit "
      << (design.linearUnit.empty() ? "not given" : design.linearUnit) << "). ROUTEGEN's questions:\n";
  // Built again from the same name and plan that jobFiles used, to get at the line numbers of each
  // baseline.
  SequenceFile sequence = sequenceFile(job.name, plan);
  // Relies on the plan having at least one baseline, and on the sequence having a line range for
  // it.
  const Baseline& first = plan.baselines.front();
  bool several = plan.baselines.size() > 1;
  answer("COGO file name", job.file(".cr5"));
  answer("first and last line", several ? "for each baseline below"
                                        : "1 and " + std::to_string(sequence.lines.front().second));
  answer("PVI file name", profile ? job.file(".PVI") + " (profile \"" + profile->name + "\")" : "none (no design profile)");
  answer(several ? "station of the first point" : "station of point #" + std::to_string(plan.points.front().number),
         several ? "for each baseline below"
                 : exactText(first.startStation) + " (" + text::stationText(first.startStation) + ")");
  out << '\n' << baselineLines(plan, sequence);
  if (!notes.empty()) out << '\n';
  for (const std::string& note : notes) out << note << '\n';
  out << '\n' << pointTable(plan.points);
}

}  // namespace

// Works in strict order: options, reading, planning, and only then writing. A refusal while
// choosing or planning therefore comes before any of the new job's files is written.
int runImport(const cli::Arguments& arguments, const cli::Streams& streams) {
  arguments.expectNames(1, "FILE.xml");
  const std::string& fileName = arguments.names()[0];
  std::optional<std::string> folder = arguments.value("--dir");
  if (!folder) throw cli::UsageError{"--dir DIR is needed: the folder the job is written to"};
  // This runs ahead of checkFolder, so the folder is not yet known to exist when it is passed
  // here.
  finishInterruptedImports(*folder, streams);
  // The upper limit is the largest 32-bit value, so the cast cannot lose anything.
  auto firstPoint = static_cast<std::int32_t>(
      arguments.wholeNumber("--first-point", 1, 1, std::numeric_limits<std::int32_t>::max()));
  std::optional<std::string> typedJob = typedJobName(arguments);

  // The XmlSource is gone at the end of this statement. That is fine because a Design holds its
  // own strings and numbers and no views into the tree.
  Design design = readDesign(XmlSource(fileName));
  const Alignment& alignment = chooseAlignment(design, arguments.value("--alignment"), fileName);
  // Null when there is no design profile to carry; then no PVI plan is made and report says so.
  // The pointer is used until the end, so the design must stay unchanged.
  const DesignProfile* profile = chooseProfile(alignment, arguments.value("--profile"), fileName);
  Job job{jobName(typedJob, alignment, fileName), *folder};
  BaselinePlan plan = planBaseline(alignment, firstPoint, fileName, unitsPerMetre(design.linearUnit));
  std::optional<ProfilePlan> pvi;
  if (profile != nullptr) {
    // The profile is planned against the stations the baseline covers, so the baseline has to be
    // planned first.
    pvi = planProfile(*profile, fileName, profileReach(plan, unitsPerMetre(design.linearUnit)));
  }
  checkFolder(job.folder);

  const std::vector<JobFile> written = jobFiles(job, plan, pvi);
  // The locks are taken after the list of files is known and before the first is written. They are
  // handed on with the same --force answer, so an empty list goes with no replacing.
  std::vector<files::WriterLock> locks = lockReplaced(written, arguments.has("--force"));
  writeJobFiles(job.folder, job.name, written, arguments.has("--force"), locks);
  warn(streams, fileName, design, pvi, plan, job);
  std::vector<std::string> notes = plan.notes;
  // Notes on the baseline come first, then those on the profile, and report prints them in that
  // order.
  if (pvi) notes.insert(notes.end(), pvi->notes.begin(), pvi->notes.end());
  report(streams.out, job, alignment, design, plan, profile, notes);
  return cli::exitDone;
}

}  // namespace landxml
