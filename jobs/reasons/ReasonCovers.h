// The cover of a review group's reason documents ("입찰금액사유서 표지"): the agency's header
// picture at the top left, the title, a rule, the bid name in angle brackets broken into lines,
// and "[ N 번 공종 ]". Tprtreasontitle is edition 4's cover (its agency's header picture);
// TprtreasonVLNtitle serves every other edition and carries a header picture for editions 1
// and 6 only.
//
// Header pictures are part of the host's installation (../common/skins/ beside the program
// folder). A missing file prints the cover without a picture; a file that is there but does not
// read or decode as a picture raises while the cover is generated.
#pragma once

#include "jobs/reasons/ReasonForm.h"

#include <string>
#include <vector>

class TReasonCover : public TReasonForm {
public:
    TRpBand& Rpbbnd1; // the title band, filling the page
    TRpImage& RpImage1;
    TRpLabel& RpTitleLabel;
    TRpShape& RpRule;
    TRpRichText& RpTITLE2;
    TRpLabel& Rpestimateno;

    // The bid name as the cover's 700-unit edit breaks it: each display line of the text.
    std::vector<std::string> BreakTitle(const std::string& text) const;

protected:
    TReasonCover(const char* className);
    void RpReport1NeedData(TRpReport& Sender, bool& MoreData);
    void Rpbbnd1BeforePrint(TRpBand& Sender, bool& PrintBand);
    // The header picture file of this cover, relative to the program folder; empty for none.
    virtual std::string HeaderFile() const = 0;
};

class Tprtreasontitle : public TReasonCover {
public:
    Tprtreasontitle();

protected:
    std::string HeaderFile() const override;
};

class TprtreasonVLNtitle : public TReasonCover {
public:
    TprtreasonVLNtitle();
    std::string EditionCode; // two characters: "01", "06", ...

protected:
    std::string HeaderFile() const override;
};

// The header picture of a cover: the file at `relative` below the program folder loaded into
// `image`, or nothing when there is no such file. Raises EPictureError for a file that is there
// but is no readable picture.
void LoadCoverHeader(TRpImage& image, const std::string& programDir, const std::string& relative);
