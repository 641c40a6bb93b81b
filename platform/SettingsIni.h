// Reading the per-user settings file as a Qt program writes it on Linux, without Qt.
//
// The file is UTF-8 "[Section]" and "Key=Value" lines. Keys and section names escape special
// characters as %XX or %UXXXX, and "\" in a key stands for "/" (a subkey). Section [General]
// holds the keys of no section. ";" starts a comment outside quotes; a backslash before a line
// break joins the next line; a quoted part keeps its blanks and may span lines. Values use C
// escapes (\n, \t, \", \\, \xHH.., octal), double quotes to keep blanks and ";", "," or "=",
// an unquoted "," to make a list, and a leading "@" for typed values ("@@" for a text that
// itself begins with "@"). The reader follows those rules so a value reads as the Qt program
// that wrote it would read it.
#pragma once

#include <map>
#include <string>
#include <string_view>

// Every "Key=Value" of the file by its full key ("Section/Key", "Key" in [General]), with the
// value as written after "="; a key given twice keeps its last value. Full keys are kept as
// the file spells them: one with doubled, leading or trailing slashes is never found.
std::map<std::string, std::string> ReadIniEntries(std::string_view fileText);

// The text a written value stands for: escapes and quotes undone, "@@" for "@"; "" for a list
// of several texts and for a typed value that is not text.
std::string IniValueText(std::string_view written);

// A key asked for, as it is looked up: doubled, leading and trailing slashes removed.
std::string NormalizedSettingsKey(std::string_view key);
