// TBidInfoSheet: what every bid information sheet ("공사 기초 정보") shares. A sheet is a table
// of boxed cells on A4 portrait: the bidder company block, one line per part of the bid naming
// who compiled its bill (or, on the contacts pages, the part's contact person), and the bid's
// basic data with the ordering authority's contacts. Each form lists its own lines as short
// tables of caption, value label and source; this base lays them out, fills them from TGlobal,
// the part table and the Bid_Info table, and walks the part table in the detail band.
//
// The shared texts (registration number, part-kind and part-name labels, the review-method
// lists, the construction type and size) are free functions so that every form words them
// alike.
#pragma once

#include "app/u_Global.h"
#include "platform/report/RpReport.h"

#include <span>
#include <string>
#include <vector>

class TSQLiteTable;
class Tfrm_Excel;

// "214 - 86 - 12345": characters 1-3, 4-5 and 6-10 of the number joined by " - "; a short
// number gives what it has in each piece.
std::string BidInfoRegNoText(const std::string& coRegNo);
// "A" to "F" (trimmed, upper-cased) give the part kinds "건축" ... "조경"; any other code is
// printed as stored, trimmed.
std::string BidInfoPartKindLabel(const std::string& partCd);
// The part name, trimmed, and whether it is shorter than 4 code-page-949 bytes: the edition-4
// forms set such a name further apart from the word after it.
std::string BidInfoPartNameLabel(const std::string& partName);
bool BidInfoShortPartName(const std::string& partName);

// The review-method lists of the forms, by judge way (an unlisted judge way gives "").
enum class TReviewList {
    A, // Trp_prt, Trp_prt14
    B, // Trp_prt3
    C, // Trp_prt2 for edition 6
    D, // Trp_prt2 for the other editions
    E, // Trp_prt661 below judge way 7
};
std::string BidInfoReviewMethod(TReviewList list, int judgeWay);
// Trp_prt661 from judge way 7: the construction type by judge-way type ("I 유형" ...) and the
// construction size by judge way ("300억이상~500억미만" ...); "" for any other value.
std::string BidInfoConstructionType(int judgeWayType);
std::string BidInfoConstructionSize(int judgeWay);

class TBidInfoSheet;
using TBidInfoSource = std::string (*)(const TBidInfoSheet& sheet);

// One line of a block: a grey caption cell and a value cell. A line with Half set shares its row
// with the next one (two caption/value pairs side by side). CaptionName and ShapeName name the
// caption label and its cell where a form changes them at run time. A line without a value
// label is a bold heading.
struct TBidInfoLine {
    const char* Caption;
    const char* ValueName;
    TBidInfoSource Source;
    bool Half = false;
    const char* CaptionName = nullptr;
    const char* ShapeName = nullptr;
};

// Sizes of a sheet's fonts, in pixels at design (the forms are drawn in pixels at 96 per inch).
// The sheets' top margin in millimetres; the pages whose own layout asks for 10 mm all round
// (the other composite's first pages and both composites' contacts pages) pass 10 instead.
inline constexpr double kBidInfoTopMargin = 25;

struct TBidInfoFonts {
    double Body = 13;
    double Title = 21;
    double Heading = 13;
};

// Several tables of lines as one, in order.
template <std::size_t... N> std::vector<TBidInfoLine> JoinLines(const TBidInfoLine (&... parts)[N]) {
    std::vector<TBidInfoLine> lines;
    (lines.insert(lines.end(), parts, parts + N), ...);
    return lines;
}

class TBidInfoSheet : public TRpReport {
public:
    const TGlobal& Global() const;
    // Fields of the current part row, trimmed; and of the Bid_Info row as stored.
    std::string PartField(const char* column) const;
    std::string BidInfoField(const char* column) const;

    // The handlers every sheet shares.
    void RpReportBeforePrint(TRpReport& Sender, bool& PrintReport);
    void RpReportNeedData(TRpReport& Sender, bool& MoreData);
    void RpBand2AfterPrint(TRpBand& Sender, bool BandPrinted);
    // The preview window of a sheet previewed on its own (the composites' members have none).
    void RpReportPreview(TRpPrinter& Sender);

protected:
    // bidInfo may be null for the forms that take the part table alone.
    TBidInfoSheet(std::string className, Tfrm_Excel& jobForm, TSQLiteTable& parts, TSQLiteTable* bidInfo,
                  double topMarginMm, TBidInfoFonts fonts = {});

    void AttachPreviewHandler();

    // The usual sheet: a header band (its kind and name by form) with the company block, the
    // detail band RpBand2 with the part line, the summary band RpBand3 with the form's lines.
    // Each band is filled from its sources before it prints.
    void BuildPartSheet(TRpBandType headerType, const char* headerName, const char* partHeading,
                        TBidInfoSource gradeSource, std::span<const TBidInfoLine> summary);
    // The contacts page: a title band and the detail band RpBand4 with the contacts line.
    void BuildContactsSheet(TBidInfoSource nameSource, TBidInfoSource telSource);

    // Building the form: a band grows by each row added to it.
    TRpBand& AddSheetBand(const char* name, TRpBandType type);
    TRpLabel& AddTitle(TRpBand& band, const char* text);
    TRpLabel& AddHeading(TRpBand& band, const char* text);
    void AddLines(TRpBand& band, std::span<const TBidInfoLine> lines);
    // The title, "입찰 업체 정보" and the company lines, then the heading of the part lines.
    void AddCompanyBlock(TRpBand& band, const char* partHeading);
    // The part line: rpl_grade (from gradeSource) and the compiler's position, name, telephone.
    void AddMakerLine(TRpBand& band, TBidInfoSource gradeSource);
    // The contacts line: rpl_namePart and rpl_telPart (captions from their sources) with
    // BP_CHGRNAME and BP_CHGRTEL.
    void AddContactLine(TRpBand& band, TBidInfoSource nameSource, TBidInfoSource telSource);

    // Sets every value label of the band from its source.
    void FillBand(const TRpBand& band);
    // A band whose BeforePrint does nothing but fill it.
    void FillOnPrint(TRpBand& band);
    // A part's line: a row of cells whose filled texts (the part name and the part's values) may
    // make it taller, every cell with it.
    void LetRowGrow(TRpBand& band);

    TRpBand* Header = nullptr;
    TRpBand* Detail = nullptr;
    TRpBand* Summary = nullptr;

    TRpLabel& LabelNamed(const char* name) const;
    TRpShape& ShapeNamed(const char* name) const;

private:
    struct TFilled {
        const TRpBand* Band;
        TRpLabel* Label;
        TBidInfoSource Source;
    };
    TRpLabel& AddValue(TRpBand& band, const char* name, double left, double top, double width,
                       TBidInfoSource source);
    TRpLabel& AddCaption(TRpBand& band, const char* name, const char* shapeName, const char* text,
                         double left, double top, double width);

    Tfrm_Excel& FJobForm;
    TSQLiteTable& FParts;
    TSQLiteTable* FBidInfo;
    TBidInfoFonts FFonts;
    std::vector<TFilled> FFilled;
    int FAutoName = 0;
};

// A source that reads a TGlobal text field, as it prints.
template <std::string TGlobal::*Field> std::string FromGlobal(const TBidInfoSheet& sheet) {
    return sheet.Global().Printed(Field);
}
