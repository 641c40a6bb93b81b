/*
 * Builds the single-page cover report and turns a string of digits into a Korean amount in words.
 * The constructor wires the report's events to members. Printing zeroes a band counter, and the
 * data request answers yes only until the one detail band has been counted. Preview hands the
 * printer object to the shared preview window. AmountToWords splits the digits into groups of four
 * from the right and lets FourDigitsToWords spell each group.
 */
#include "reports/bid/rpt_rpt_FirstPage.h"

#include "reports/bid/u_frm_Preview.h"

#include <algorithm>

namespace {

// Indexed by the group number in AmountToWords: group 0, the lowest four digits, takes no unit,
// group 1 takes "만", and so on up to group 5.
const char* const GroupUnits[] = {"", "만", "억", "조", "경", "해"};
const char* const DigitWords[] = {"", "일", "이", "삼", "사", "오", "육", "칠", "팔", "구"};
const char* const PlaceUnits[] = {"", "십", "백", "천"};

// Top margin 15 mm, the others 10 mm; title 32 px and rows 21 px high as designed.
constexpr TCoverLayout kLayout{.Margins = {15, 10, 10, 10},
                               .BandHeight = 600,
                               .TitleTop = 100,
                               .TitleHeight = 32,
                               .TitleFontSize = 22,
                               .CaptionLeft = 180,
                               .CaptionWidth = 200,
                               .ValueLeft = 390,
                               .ValueWidth = 620,
                               .RowHeight = 21,
                               .FontSize = 14,
                               .NumberTop = 230,
                               .NameTop = 280,
                               .WordsTop = 350,
                               .FiguresTop = 378,
                               .CompanyTop = 440,
                               .ChiefTop = 490};

// True for an empty text and for one made only of spaces and control characters; AmountToWords
// stops when the rest of the digits is blank.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' '; });
}

} // namespace

Trpt_FirstPage::Trpt_FirstPage() : TCoverReport("Trpt_FirstPage", kLayout) {
    BeforePrint = [this](TRpReport& sender, bool& print) { RpReportBeforePrint(sender, print); };
    OnNeedData = [this](TRpReport& sender, bool& more) { RpReportNeedData(sender, more); };
    DetailBand1.BeforePrint = [this](TRpBand& sender, bool& print) { DetailBand1BeforePrint(sender, print); };
    OnPreview = [this](TRpPrinter& sender) { RpReportPreview(sender); };
}

std::string Trpt_FirstPage::FourDigitsToWords(const std::string& group) {
    // An empty or all-zero group yields "", so AmountToWords adds neither words nor a unit for it.
    if (group.find_first_not_of('0') == std::string::npos) return {};
    std::string words;
    const int length = static_cast<int>(group.size());
    // Trace "0305": '0' is skipped, '3' at place 2 gives "삼백", '0' is skipped and '5' at place 0
    // gives "오", so the result is "삼백오". A 1 keeps its word: "10" gives "일십".
    for (int i = 0; i < length; ++i) {
        const int digit = group[static_cast<std::size_t>(i)] - '0';
        const int place = length - 1 - i;
        // Characters other than 1-9 add nothing, and digits beyond the fourth from the right have
        // no place unit, so they are skipped.
        if (digit < 1 || digit > 9 || place > 3) continue;
        words += DigitWords[digit];
        words += PlaceUnits[place];
    }
    return words;
}

std::string Trpt_FirstPage::AmountToWords(const std::string& digits) {
    std::string result;
    std::string rest = digits;
    // Trace "64539847000": group 0 takes "7000" → "칠천", group 1 takes "3984" → "삼천구백팔십사만" and
    // group 2 takes "645" → "육백사십오억". Each group's words are put in front of the result.
    for (int group = 0; !Blank(rest); ++group) {
        // Six groups, 24 digits, are the most that have a unit; anything left over is dropped.
        if (group > 5) break;
        const std::size_t take = std::min<std::size_t>(4, rest.size());
        const std::string part = rest.substr(rest.size() - take);
        rest.erase(rest.size() - take);
        const std::string words = FourDigitsToWords(part);
        // An all-zero group drops its unit too: "100000000" gives "" for groups 0 and 1 and "일억"
        // from group 2.
        if (!words.empty()) result = words + GroupUnits[group] + result;
    }
    return result;
}

void Trpt_FirstPage::RpReportBeforePrint(TRpReport&, bool&) {
    // Zeroed at each print start, so a repeated preview or print again gets exactly one detail
    // band.
    FDetailCount = 0;
}

void Trpt_FirstPage::RpReportNeedData(TRpReport&, bool& MoreData) {
    // True only before the detail band has been counted, so the data ends after one record.
    MoreData = FDetailCount <= 0;
}

void Trpt_FirstPage::DetailBand1BeforePrint(TRpBand&, bool&) {
    ++FDetailCount;
}

void Trpt_FirstPage::RpReportPreview(TRpPrinter& Sender) {
    ShowPreviewWindow(Sender);
}
