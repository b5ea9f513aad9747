// roadplot's one command: the output name checked, the job drawn, the sheet
// written.
#include "roadplot/commands.hpp"

#include "common/cli/output_name.hpp"
#include "common/files/staged_file.hpp"
#include "roadplot/job_drawing.hpp"
#include "roadplot/sheet.hpp"

namespace roadplot {
namespace {

std::string summaryOf(const Drawing& drawing) {
  std::size_t curves = 0;
  for (const PlanElement& e : drawing.elements) curves += e.curve ? 1 : 0;
  std::string text = std::to_string(drawing.elements.size()) + " elements (" + std::to_string(curves) +
                     " curves), " + std::to_string(drawing.ticks.size()) + " station ticks every " +
                     svg::number(drawing.tickInterval) + ", " + std::to_string(drawing.points.size()) + " points";
  if (!drawing.profile.empty()) text += ", profile of " + std::to_string(drawing.profile.size()) + " PVIs";
  return text;
}

}  // namespace

int runPlot(const cli::Arguments& arguments, const cli::Streams& streams) {
  const PlotRequest request = requestOf(arguments);
  const bool toStandardOutput = !request.output || *request.output == "-";
  // An output name that cannot take the drawing is refused before the job is read.
  if (!toStandardOutput) cli::checkOutputName(*request.output);
  const Drawing drawing = jobDrawing(request);
  const std::string svg = drawingSvg(drawing);
  if (toStandardOutput) {
    streams.out << svg;
  } else {
    files::writeWholeFile(*request.output, svg);
    streams.out << *request.output << ": " << summaryOf(drawing) << '\n';
  }
  return cli::exitDone;
}

}  // namespace roadplot
