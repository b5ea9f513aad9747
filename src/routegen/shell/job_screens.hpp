// What ROUTEGEN's start-up shows when a job's files or choices are refused:
// the words of each refusal, and the screen a refusal that ends the program
// shows. The tools that read a job give the same words as their message.
#pragma once

#include <string>

#include "common/console/stop.hpp"
#include "routegen/job/job_error.hpp"
#include "routegen/profile/profile_error.hpp"

namespace routegen {

// "Sequence file has only N lines.", for a line number beyond the last.
std::string sequenceLinesText(int count);

// "Sequence line 4 has no point numbers." ("Sequence lines 4 to 6 have ...").
std::string noPointNumbersText(int first, int last);

// What is wrong, in the start-up's words: "Sequence file does not exist.",
// "Vertical curves are crossing between 5+00.00 and 6+00.00.".
std::string jobErrorText(const JobError& error);
std::string profileErrorText(const ProfileError& error);

// The screen that ends the program, status 1: the words alone, after an empty
// line where the sequence file is missing; a failing profile on a cleared
// screen with the bell, under "ERROR".
console::Stop jobErrorScreen(const JobError& error);
console::Stop profileErrorScreen(const ProfileError& error);

// A refused profile in the words of its screen on one line, as the tools that
// read a job give it after the file's name ("ERROR PVI file must have at
// least two entries.").
std::string profileErrorLine(const ProfileError& error);

}  // namespace routegen
