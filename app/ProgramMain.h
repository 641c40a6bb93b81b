// ProgramMain: the program entry. Takes the single-instance guard, builds the job form, the
// data module and the bid header, runs the job and returns the exit status. One top-level
// handler catches what escapes the start-up or a job: it rolls back an open transaction,
// reports the error in a warning captioned "실행오류" and ends with status 1.
#pragma once

// Status of a second instance; Linux keeps its low 8 bits, so the host sees 159.
constexpr int SecondInstanceStatus = 99999;

int ProgramMain(int argc, const char* const* argv);
