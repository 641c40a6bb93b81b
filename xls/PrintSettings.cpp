// Page setup values and the parsing of print-title texts.
#include "PrintSettings.h"

#include "XLSText.h"
#include "XLSTypes.h"
#include "XLSUtils.h"

#include <charconv>

namespace morvane::xls {

namespace {

// The limit counts UTF-16 code units, not UTF-8 bytes, so a character outside the basic plane
// counts twice. On failure the field keeps its old text.
void SetLimited(std::string& field, const std::string& text, const char* what) {
    if (Utf8ToUtf16(text).size() > 255)
        throw EXLSError(std::string(what) + " is limited to max 255 characthers");
    field = text;
}

// -2 when the text is not an integer.
int ParseInt(std::string_view text) {
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes no leading plus, so it is skipped here. A lone "+" or any trailing
    // character, such as a space, gives -2.
    if (first != last && *first == '+') ++first;
    const auto result = std::from_chars(first, last, value);
    if (first == last || result.ec != std::errc() || result.ptr != last) return -2;
    return value;
}

// -1 on either side means no titles. "-1:5" stores -1 and -1, and "1:3" stores 1 and 3. "5:3",
// ":3" and "3:" throw and leave both outputs untouched.
void ParseTitles(const std::string& text, int& first, int& last) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0) throw EXLSError("Invalid value");
    const int a = ParseInt(std::string_view(text).substr(0, colon));
    if (a < -1) throw EXLSError("Invalid value");
    const int b = ParseInt(std::string_view(text).substr(colon + 1));
    if (b < -1 || b < a) throw EXLSError("Invalid value");
    if (a < 0 || b < 0) {
        first = last = -1;
    } else {
        first = a;
        last = b;
    }
}

} // namespace

void TPrintSettings::SetHeader(const std::string& text) {
    SetLimited(FHeader, text, "Header");
}
void TPrintSettings::SetFooter(const std::string& text) {
    SetLimited(FFooter, text, "Footer");
}

std::string TPrintSettings::RowsOnEachPage() const {
    // No titles read back as "-1:-1".
    return std::to_string(FTitleRow1) + ":" + std::to_string(FTitleRow2);
}
std::string TPrintSettings::ColsOnEachPage() const {
    return std::to_string(FTitleCol1) + ":" + std::to_string(FTitleCol2);
}
void TPrintSettings::SetRowsOnEachPage(const std::string& text) {
    ParseTitles(text, FTitleRow1, FTitleRow2);
    // The listener is called only after a successful parse, because ParseTitles throws first.
    if (OnTitlesChanged) OnTitlesChanged();
}
void TPrintSettings::SetColsOnEachPage(const std::string& text) {
    ParseTitles(text, FTitleCol1, FTitleCol2);
    if (OnTitlesChanged) OnTitlesChanged();
}

void TPrintSettings::Reset() {
    StartingPage = 1;
    // Only the portrait bit is set. Other option bits, the header, the footer and the print titles
    // stay as they were.
    Options |= psoPortrait;
    HeaderMargin = FooterMargin = 0.0;
    MarginLeft = MarginRight = MarginTop = MarginBottom = -1.0;
    Copies = 1;
    ScalingFactor = 100;
    HorizPagebreaks.Clear();
    VertPagebreaks.Clear();
}

} // namespace morvane::xls
