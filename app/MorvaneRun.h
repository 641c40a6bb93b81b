// Tfrm_Excel, the job form: the invisible main form of the program. Its show event runs the
// whole start-up (arguments, databases, bid header), dispatches the job number through the job
// table to one job operation and turns ResultCode into the exit status.
//
// Every job operation is a member of Tfrm_Excel defined in its family's folder; each family
// declares its members in its own JobFormMembers.inc, included in the class body below, so a
// family adds operations and helpers without touching this file.
#pragma once

#include "app/u_Global.h"
#include "data/u_dm_main.h"
#include "platform/ColumnGrid.h"
#include "platform/FileDialog.h"
#include "platform/UiPort.h"
#include "xls/XLSBook.h"

#include <memory>
#include <string>
#include <vector>

class Tfrm_Progress;
namespace morvane::bills {
struct TWriteBehind;
}

// A bill row as the bill imports size it; only the array's length is ever set.
struct TBidDetail {};

// The hidden multi-line text box of the job form.
struct TMemo {
    std::vector<std::string> Lines;
};

// Characters 1-3 of command-line argument 1 and the path after them.
struct TEditionArgument {
    std::string EditionCode;  // up to three characters
    std::string BidDbCmdPath; // character 4 to the end
};
TEditionArgument SplitEditionArgument(const std::string& argument1);

// The edition code as the start-up keeps it once the databases are open: three characters are
// cut to their characters 2-3 ("101" -> "01"), any other length stays.
std::string CutEditionCode(const std::string& editionCode);
// Its decimal value; 0 for an empty code. Raises EConvertError for a code that is no number.
int EditionNoOf(const std::string& editionCode);

// The host's arguments after the program name, an empty argument dropped so that the ones
// after it move forward.
std::vector<std::string> CommandLineArguments(int argc, const char* const* argv);

class Tfrm_Excel {
public:
    Tfrm_Excel(TUiPort& ui, Tdm_main& dm, TGlobal& global);

    TUiPort& Ui;
    Tdm_main& dm_main;
    TGlobal& Global;

    // ---- components of the job form ----
    TSaveDialog sdlg_Bid;
    TSaveDialog sdlg_Bid_Bu;
    TSaveDialog sdlg_hadodata;
    TOpenDialog odlg_Bid;
    TOpenDialog odlg_Bid_Bu;
    TOpenDialog odlg_BidSub;
    TOpenDialog Odlgsuncontmsg;
    TOpenDialog OpenDialog1;
    TOpenDialog dlg_Image; // several files selectable
    TMemo Memo1;
    TColumnGrid agrd_Danga;
    // The workbook every export builds and writes and every import reads.
    std::unique_ptr<morvane::xls::TXLSBook> xls_ZezaVev;

    // ---- job state ----
    std::vector<TBidDetail> BidDetails;
    int EditableRowCount = 0;
    std::string EditionCode;
    std::string BidDbCmdPath; // argument 1 from character 4, as the command line gave it
    std::string sParam1;      // job number text
    std::string sParam2, sParam3, sParam4, sParam5, sParam6; // job arguments 1-5
    int ResultCode = 0;
    int JobNo = 0; // sParam1 as a number, once dispatched

    // ---- the frame ----
    void FormCreate();
    // The whole run for the host's arguments (after the program name, empty ones dropped).
    void FormShow(const std::vector<std::string>& args);
    // Runs the operation the job table gives for a job number.
    void RunJob(int job);
    void LoadBidInfo(const std::string& Tag);

    // ---- text helpers of the job form ----
    // count bytes (code page 949) from byte start, never splitting a double-byte character;
    // with pad one blank per byte dropped at either end.
    static std::string CopyMbcs(const std::string& text, int start, int count, bool pad);
    static void CopyMbcs(const std::string& text, int start, std::string& out, bool pad, int count);
    // The text trimmed, then each line break (CR LF, or a lone CR) written as CR LF, resp. LF.
    // CR LF counts as one break, so a text that went out and came back is unchanged; a lone LF
    // is left as it is.
    static std::string CrToCrLf(const std::string& text);
    static std::string CrToLf(const std::string& text);

    // ---- job operations and helpers of each document family ----
#include "app/JobFormMembers.inc"
#include "costs/JobFormMembers.inc"
#include "jobs/bills/JobFormMembers.inc"
#include "jobs/reasons/JobFormMembers.inc"
#include "jobs/review/JobFormMembers.inc"
#include "jobs/subcontract/JobFormMembers.inc"
#include "reports/bid/JobFormMembers.inc"
};
