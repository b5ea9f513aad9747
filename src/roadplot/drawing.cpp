/*
 * Turns the baseline's elements into the labelled points of the plan, and the job's title into one
 * line of text. A point's role depends on the two elements that meet there, so the elements must
 * come in road order.
 */
#include "roadplot/drawing.hpp"

#include "common/text/text_forms.hpp"

namespace roadplot {
namespace {

// The role of the point where element `before` (if any) meets `after`.
std::string junctionRole(const PlanElement* before, const PlanElement& after) {
  if (before == nullptr) return after.curve ? "PC" : "start";
  if (!before->curve) return after.curve ? "PC" : "PI";
  if (!after.curve) return "PT";
  return before->side == after.side ? "PCC" : "PRC";
}

}  // namespace

std::string titleLine(const JobTitle& title) {
  std::string line = title.job + "   sequence lines " + title.lines + "   start station " +
                     text::stationText(title.startStation);
  if (!title.profile.empty()) line += "   profile " + title.profile;
  return line;
}

// Each element adds its start, and only the last adds its end, so shared points are not doubled.
// Tangent, curve, tangent gives start, PC, RP, PT, end.
std::vector<BaselinePoint> baselinePoints(const std::vector<PlanElement>& elements) {
  std::vector<BaselinePoint> points;
  const PlanElement* before = nullptr;
  for (const PlanElement& element : elements) {
    points.push_back({element.startNumber, element.start, junctionRole(before, element)});
    if (element.curve) points.push_back({element.centreNumber, element.centre, "RP"});
    before = &element;
  }
  if (before != nullptr) points.push_back({before->endNumber, before->end, before->curve ? "PT" : "end"});
  return points;
}

}  // namespace roadplot
