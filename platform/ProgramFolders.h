// Where the program lives and where it was started from.
//
// The program folder is the folder of the executable; the data folder is "../data" beside it.
// The start folder is the current folder when the process began, captured before the start-up
// moves into the data folder; answers and other paths typed by the user resolve against it.
#pragma once

#include <string>

// Remembers the current folder as the start folder (first call wins).
void CaptureStartDir();
std::string StartDir();

std::string ProgramDir();           // without a trailing slash
std::string DataDirBesideProgram(); // ProgramDir() + "/../data"
std::string ApplicationTitle();     // the executable's file name without extension
std::string CurrentDir();

// a + "/" + b, or b alone when b is absolute or a is empty.
std::string JoinPath(const std::string& a, const std::string& b);
