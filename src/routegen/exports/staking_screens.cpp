/*
 * Shows staking on the console and connects a staking request to the storing of its points.
 * stakeAndStore layers the pieces: a report on the session's console, a storing output that is
 * given this report, and the walk that is given the output.
 */
#include "routegen/exports/staking_screens.hpp"

#include "common/console/console.hpp"
#include "common/console/dialogue.hpp"
#include "common/text/text_forms.hpp"

namespace routegen {

void ScreenReport::pointStored(std::string_view line) { screen_.showLine(line); }

void ScreenReport::stationOutOfRange(double station) {
  screen_.soundBell();
  screen_.clearScreen();
  screen_.showLine(text::stationText(station) + " is out of range.");
  screen_.showLine("");
  console::pressAnyKey(screen_);
}

void ScreenReport::offsetPastRadiusPoint(const BaselineElement& curve, double offset) {
  screen_.soundBell();
  screen_.clearScreen();
  screen_.showLine("Offset " + offsetText(offset) + (offset < 0 ? " to the left" : " to the right") +
                   " lies beyond the radius point");
  screen_.showLine("of the curve with RP " + text::wholeText(curve.radiusEntry) + " (radius " +
                   offsetText(curve.meanRadius()) + ").");
  screen_.showLine("");
  console::pressAnyKey(screen_);
}

StakingPlace stakeAndStore(Session& session, const StakingRequest& request, StakingPlace from) {
  ScreenReport report(session.console);
  StoringOutput storing(session.pointNumbers, report, session.road.coordinates, session.road.baseline,
                        session.parameters.nextPointNumber);
  // The session's own place is left alone: the A and O commands assign the result to it, while the
  // road design's starting point passes an empty place and drops the result.
  return stake(session.road, session.parameters.startStation, request, from, storing);
}

}  // namespace routegen
