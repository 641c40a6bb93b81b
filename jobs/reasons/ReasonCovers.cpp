// The covers of the reason documents (see ReasonCovers.h).
#include "jobs/reasons/ReasonCovers.h"

#include "platform/ProgramFolders.h"

#include <filesystem>
#include <system_error>

namespace {

// 190 mm of A4 width between the 10 mm margins is 190 / 25.4 × 120 ≈ 897.6 units, kept as 897 so
// the band's controls never pass the right margin.
constexpr double kWidth = 897; // A4 between margins of 10 mm, in 1/120 inch
const TRpFont kTitleFont{.Name = "한컴바탕", .Size = 36, .Bold = true};
const TRpFont kNameFont{.Name = "한컴바탕", .Size = 20, .Bold = true};

} // namespace

// The image is cleared before anything else, so a cover printed again, or one with no file, never
// keeps a picture loaded earlier. An empty path means no picture at all.
void LoadCoverHeader(TRpImage& image, const std::string& programDir, const std::string& relative) {
    image.Clear();
    if (relative.empty()) return;
    const std::string path = JoinPath(programDir, relative);
    std::error_code ec;
    // Only a file that is not there at all is passed over; anything else that is there must load.
    if (!std::filesystem::exists(std::filesystem::path(path), ec) && !ec) return;
    image.LoadFromFile(path);
}

// The 1300-unit title band (about 275 mm) takes up nearly the whole 277 mm page body. The rule
// starts 60 units in and is kWidth − 120 wide, so it is inset equally on both sides.
TReasonCover::TReasonCover(const char* className)
    : TReasonForm(className, "입찰금액사유서 표지", TRpMargins{10, 10, 10, 10}),
      Rpbbnd1(RpReport1.AddBand("Rpbbnd1", TRpBandType::Title, 1300)),
      RpImage1(Rpbbnd1.AddImage("RpImage1", 0, 0, kWidth, 150)),
      RpTitleLabel(Rpbbnd1.AddLabel("RpLabel1", 0, 330, kWidth, 80, "입 찰 금 액 사 유 서")),
      RpRule(Rpbbnd1.AddShape("RpImage2", TRpShapeKind::HorzLine, 60, 440, kWidth - 120, 4)),
      RpTITLE2(Rpbbnd1.AddRichText("RpTITLE2", 0, 500, kWidth, 40)),
      Rpestimateno(Rpbbnd1.AddLabel("Rpestimateno", 0, 900, kWidth, 50)) {
    RpImage1.Center = false;
    RpImage1.Proportional = true;
    RpTitleLabel.Font = kTitleFont;
    RpTitleLabel.Alignment = TRpAlignment::Center;
    RpRule.Pen.Width = 2;
    RpTITLE2.Font = kNameFont;
    RpTITLE2.Alignment = TRpAlignment::Center;
    RpTITLE2.Stretch = true;
    Rpestimateno.Font = kNameFont;
    Rpestimateno.Alignment = TRpAlignment::Center;
    RpReport1.OnNeedData = [this](TRpReport& s, bool& more) { RpReport1NeedData(s, more); };
    Rpbbnd1.BeforePrint = [this](TRpBand& s, bool& print) { Rpbbnd1BeforePrint(s, print); };
}

// Lines are broken at 700 units, narrower than the 897-unit band, so they match what a 700-unit
// edit shows rather than the full page width.
std::vector<std::string> TReasonCover::BreakTitle(const std::string& text) const {
    return RpReport1.BreakLines(text, 700, RpTITLE2.Font);
}

// No detail rows are ever requested, so the report prints only its title band.
void TReasonCover::RpReport1NeedData(TRpReport&, bool& MoreData) {
    MoreData = false; // the cover is its title band alone
}

// The picture is reloaded each time the band prints. The subclass's HeaderFile picks the file, so
// one band serves both covers.
void TReasonCover::Rpbbnd1BeforePrint(TRpBand&, bool&) {
    LoadCoverHeader(RpImage1, ProgramDir(), HeaderFile());
}

Tprtreasontitle::Tprtreasontitle() : TReasonCover("Tprtreasontitle") {}

std::string Tprtreasontitle::HeaderFile() const {
    return "../common/skins/WDQskins/wdqhead.jpg";
}

TprtreasonVLNtitle::TprtreasonVLNtitle() : TReasonCover("TprtreasonVLNtitle") {}

std::string TprtreasonVLNtitle::HeaderFile() const {
    // The edition is compared as a two-character string. Any code other than "01" or "06" gets an
    // empty path, which LoadCoverHeader takes as no picture.
    if (EditionCode == "01") return "../common/skins/VLNskins/vlnhead.jpg";
    if (EditionCode == "06") return "../common/skins/NEORBskins/neorbhead.jpg";
    return {};
}
