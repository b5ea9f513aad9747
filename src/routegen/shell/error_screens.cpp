/*
 * Calls the dialogue once and translates four error types, each through its own screen function,
 * into a thrown console::Stop; the dialogue's status and any other exception pass through
 * unchanged.
 */
#include "routegen/shell/error_screens.hpp"

#include "routegen/shell/alignment_screens.hpp"
#include "routegen/shell/coordinate_screens.hpp"
#include "routegen/shell/job_screens.hpp"

namespace routegen {

int withErrorScreens(const std::function<int()>& dialogue) {
  try {
    return dialogue();
  } catch (const CoordinateFileChanged& changed) {
    throw changedFileStop(changed);
  } catch (const JobError& error) {
    throw jobErrorScreen(error);
  } catch (const ProfileError& error) {
    throw profileErrorScreen(error);
  } catch (const AlignmentError& error) {
    throw alignmentStop(error);
  }
}

}  // namespace routegen
