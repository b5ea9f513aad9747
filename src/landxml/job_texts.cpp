/*
 * Derives a job's name, checks it, and builds the sequence file and the printed tables as strings,
 * touching no file itself. The sequence is built first: each baseline's block is appended and the
 * lines it takes are recorded. The start-up lines then look those ranges up by the baseline's
 * index, so the plan and the sequence passed together must belong together.
 */
#include "landxml/job_texts.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "common/text/text_forms.hpp"
#include "landxml/number_text.hpp"
#include "landxml/routegen_checks.hpp"

namespace landxml {

std::string jobNameFrom(const std::string& alignmentName) {
  std::string name;
  for (unsigned char c : alignmentName) {
    // Characters past the eighth kept one are dropped, not refused. The test c < 128 keeps out
    // accented letters that a locale may count as alphanumeric.
    if (name.size() < 8 && std::isalnum(c) && c < 128) name += static_cast<char>(std::toupper(c));
  }
  return name;
}

std::string jobNameFault(const std::string& name) {
  // Tested first because all_of is true for an empty range, so an empty name would pass the
  // character test.
  if (name.empty()) return "the job name is empty";
  bool plain = std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return c < 128 && (std::isalnum(c) || c == '_' || c == '-');
  });
  if (!plain) return "a job name is letters, digits, \"_\" and \"-\" only";
  if (!passesFileNameCheck(name + ".cr5")) return "a job name has at most 8 characters (ROUTEGEN's file-name check)";
  return {};
}

std::string sequenceText(const std::string& jobName, const std::vector<std::int32_t>& entries) {
  std::string text;
  std::string line = jobName + ".";
  for (std::int32_t entry : entries) {
    std::string token = text::wholeText(entry);
    // The 1 is the blank before the token. With 65 characters on the line a four-digit entry still
    // fits (65 + 1 + 4 = 70), while a five-digit one starts a new line.
    if (line.size() + 1 + token.size() > sequenceLineLength) {
      text += line + "\r\n";
      line = token;
    } else {
      line += " " + token;
    }
  }
  // The line being filled is still pending after the loop; with no entries it is the name and its
  // full stop alone.
  return text + line + "\r\n";
}

SequenceFile sequenceFile(const std::string& jobName, const BaselinePlan& plan) {
  SequenceFile file;
  for (std::size_t k = 0; k < plan.baselines.size(); ++k) {
    std::string label = k == 0 ? jobName : jobName + " " + std::to_string(k + 1);
    int first = lineCount(file.text) + 1;
    file.text += sequenceText(label, baselineEntries(plan, plan.baselines[k]));
    file.lines.emplace_back(first, lineCount(file.text));
  }
  return file;
}

std::string baselineLines(const BaselinePlan& plan, const SequenceFile& sequence) {
  std::string text;
  for (std::size_t k = 0; k < plan.baselines.size(); ++k) {
    const Baseline& baseline = plan.baselines[k];
    text += "baseline " + std::to_string(k + 1) + ": sequence lines " + std::to_string(sequence.lines[k].first) + "-" +
            std::to_string(sequence.lines[k].second) + ", start station " + exactText(baseline.startStation) +
            ", stations " + text::stationText(baseline.startStation) + " to " + text::stationText(baseline.endStation) +
            "\n";
  }
  return text;
}

int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

std::string pointTable(const std::vector<BaselinePoint>& points) {
  auto row = [](const std::string& number, const std::string& role, const std::string& station,
                const std::string& northing, const std::string& easting) {
    char line[200];
    // The widths are minimums, so a longer text pushes its row wider. The headings go through the
    // same format, which keeps them over their columns.
    std::snprintf(line, sizeof line, "%10s  %-4s  %-12s  %16s  %16s\n", number.c_str(), role.c_str(),
                  station.c_str(), northing.c_str(), easting.c_str());
    return std::string(line);
  };
  std::string table = row("Point", "Role", "Station", "Northing", "Easting");
  for (const BaselinePoint& point : points) {
    table += row(std::to_string(point.number), point.role, text::stationText(point.station),
                 fixedText(point.position.northing, 4), fixedText(point.position.easting, 4));
  }
  return table;
}

}  // namespace landxml
