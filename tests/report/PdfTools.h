// Reading PDF files back in tests through poppler-utils (pdftotext, pdfinfo, pdffonts): a
// missing program fails the test rather than skipping it.
#pragma once

#include <string>
#include <vector>

struct TCommandResult {
    int Status = -1;
    std::string Output;
};

// Runs a shell command and returns its status and output (standard error included).
TCommandResult RunCommand(const std::string& command);

std::string WithoutBlanks(std::string text);
// The text of a page (0: every page), laid out as on the page.
std::string PdfText(const std::string& pdf, int page = 0);
std::string PdfInfo(const std::string& pdf);
int PdfPageCount(const std::string& pdf);
// Expects every font of the file to be embedded and returns how many there are.
int ExpectFontsEmbedded(const std::string& pdf);

// Expects the lines in this order in a text, each somewhere after the one before, blanks
// ignored on both sides (pdftotext spaces words by their positions on the page).
void ExpectInOrderIgnoringBlanks(const std::string& text, const std::vector<std::string>& lines);

// A whole amount as the reports print it, thousands separated by commas: "-1,234,567".
std::string WholeAmountText(long double amount);
