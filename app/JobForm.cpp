// The job form's design-time settings, its creation event and its text helpers.
#include "app/MorvaneRun.h"

#include "app/u_SysLib.h"
#include "platform/Cp949.h"

#include <string>

// Each dialog is created under its component name, and only the image dialog allows several files.
// The workbook component is also created here, so the body only fills in design-time properties
// and lays out the grid.
Tfrm_Excel::Tfrm_Excel(TUiPort& ui, Tdm_main& dm, TGlobal& global)
    : Ui(ui), dm_main(dm), Global(global), sdlg_Bid(ui, "sdlg_Bid"), sdlg_Bid_Bu(ui, "sdlg_Bid_Bu"),
      sdlg_hadodata(ui, "sdlg_hadodata"), odlg_Bid(ui, "odlg_Bid"), odlg_Bid_Bu(ui, "odlg_Bid_Bu"),
      odlg_BidSub(ui, "odlg_BidSub"), Odlgsuncontmsg(ui, "Odlgsuncontmsg"), OpenDialog1(ui, "OpenDialog1"),
      dlg_Image(ui, "dlg_Image", /*multiSelect=*/true),
      xls_ZezaVev(morvane::xls::TXLSBook::CreateJobFormComponent()) {
    sdlg_Bid.DefaultExt = "xls";
    sdlg_Bid.FileName = "입찰내역_";
    sdlg_Bid.Filter = "입찰내역 Excel 파일|입찰내역_*.xls|입찰내역 Excelx 파일|입찰내역_*.xlsx";
    sdlg_Bid_Bu.DefaultExt = "xls";
    sdlg_Bid_Bu.FileName = "부계약공종내역_";
    sdlg_Bid_Bu.Filter =
        "부계약공종내역 Excel 파일|부계약공종내역_*.xls|부계약공종내역 Excelx 파일|부계약공종내역_*.xlsx";
    sdlg_hadodata.DefaultExt = "xls";
    sdlg_hadodata.FileName = "하도급내역_";
    sdlg_hadodata.Filter = "하도급내역 Excel 파일|하도급내역_*.xls|하도급내역 Excelx 파일";
    odlg_Bid.Filter = "입찰내역 Excel 파일|입찰내역_*.xls";
    odlg_Bid_Bu.Filter = "부계약공종내역 Excel 파일|부계약공종내역_*.xls";
    odlg_BidSub.Filter = "하도급내역 Excel 파일|입찰내역_*.xls";
    Odlgsuncontmsg.Filter = "하도급내역 Excel 파일|하도급내역_*.xls";
    OpenDialog1.Filter = "모든 Microsoft Office Excel 파일|모든 Microsoft Office Excel 파일(*.xls)";
    dlg_Image.Filter = "JPEG파일 또는 GIF파일만 가능(*.jpg;*.gif)|*.jpg;*.gif";

    // The unit-price breakdown grid: nine named columns, two fixed columns, headers in row 0.
    static const char* const names[] = {"qx_Mode",   "BDG_No",    "BDG_Detail",    "BDG_MCost", "BDG_LCost",
                                        "BDG_ECost", "BDG_TCost", "BDG_ProofName", "BDG_BPNo"};
    static const char* const headers[] = {"",     "일련번호", "내 용",        "재료비", "노무비",
                                          "경비", "합계",     "증빙서류선택", ""};
    // The column count is set before any column is addressed. Row 0 is the fixed header row and
    // row 1 the only data row; each caption goes both to the column's Header and to its row-0
    // cell.
    agrd_Danga.SetColCount(9);
    agrd_Danga.SetRowCount(2);
    agrd_Danga.FixedRows = 1;
    agrd_Danga.FixedCols = 2;
    for (int c = 0; c < 9; ++c) {
        agrd_Danga.Column(c).Name = names[c];
        agrd_Danga.Column(c).Header = headers[c];
        agrd_Danga.SetCell(c, 0, headers[c]);
    }
}

// ResultCode 0 stands for the run unless a job sets it; FetchNotices sets 1 when its download or
// file write fails.
void Tfrm_Excel::FormCreate() {
    EditableRowCount = 0;
    ResultCode = 0;
}

// Takes count bytes from the 1-based byte position start without splitting a two-byte character. A
// start on a trail byte moves right by one, and an end on a lead byte drops that byte; each byte
// lost this way becomes a trailing blank when pad is set.
std::string Tfrm_Excel::CopyMbcs(const std::string& text, int start, int count, bool pad) {
    const std::vector<TCp949Char> chars = Cp949Chars(text);
    // byteKind[p] for the 1-based byte p: 0 single, 1 lead, 2 trail; owner[p] the character.
    std::vector<unsigned char> byteKind(1, 0);
    // Slot 0 of both vectors is filler, so a byte position indexes them directly.
    std::vector<std::size_t> owner(1, 0);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].Width == 1) {
            byteKind.push_back(0), owner.push_back(i);
        } else {
            byteKind.push_back(1), owner.push_back(i);
            byteKind.push_back(2), owner.push_back(i);
        }
    }
    const int total = static_cast<int>(byteKind.size()) - 1;
    // A negative count reads as zero and a start below 1 as 1. A start past the last byte gives an
    // empty result, and an end past it is pulled back to the last byte.
    if (count < 0) count = 0;
    if (start < 1) start = 1;
    if (start > total) return {};
    if (start + count - 1 > total) count = total - start + 1;
    int blanks = 0;
    // For "A가B" (byte kinds 0,1,2,0), start 3 with count 2 lands on a trail byte and becomes start
    // 4, count 1, one blank, giving "B" or "B ". Start 1 with count 2 ends on a lead byte, giving
    // "A" or "A ".
    if (byteKind[static_cast<std::size_t>(start)] == 2) {
        ++start, --count, ++blanks;
        if (count < 0) count = 0;
    }
    if (count > 0 && byteKind[static_cast<std::size_t>(start + count - 1)] == 1) --count, ++blanks;

    std::string out;
    for (int p = start; p < start + count; ++p) {
        // A trail byte is skipped because its lead byte already appended the whole character from
        // its Offset and Length, so each character is copied once.
        if (byteKind[static_cast<std::size_t>(p)] == 2) continue;
        const TCp949Char& c = chars[owner[static_cast<std::size_t>(p)]];
        out.append(text, c.Offset, c.Length);
    }
    if (pad) out.append(static_cast<std::size_t>(blanks), ' ');
    return out;
}

void Tfrm_Excel::CopyMbcs(const std::string& text, int start, std::string& out, bool pad, int count) {
    out = CopyMbcs(text, start, count, pad);
}

namespace {

// CR LF is one break and a lone CR another; both become `with`. A lone LF is left as it is.
std::string ReplaceCr(const std::string& text, const char* with) {
    const std::string trimmed = TrimText(text);
    std::string out;
    out.reserve(trimmed.size());
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        if (trimmed[i] != '\r') {
            out += trimmed[i];
            continue;
        }
        out += with;
        // Skipping the LF after a CR makes the pair one break: "a\r\nb" and "a\rb" both give "a",
        // then with, then "b".
        if (i + 1 < trimmed.size() && trimmed[i + 1] == '\n') ++i;
    }
    return out;
}

} // namespace

// Existing CR LF pairs stay single pairs; only lone CRs gain an LF.
std::string Tfrm_Excel::CrToCrLf(const std::string& text) {
    return ReplaceCr(text, "\r\n");
}

// Both break forms end as LF, so the result breaks on LF alone.
std::string Tfrm_Excel::CrToLf(const std::string& text) {
    return ReplaceCr(text, "\n");
}
