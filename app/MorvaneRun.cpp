// Tfrm_Excel::FormShow: the whole run, in the order the host relies on.
#include "app/MorvaneRun.h"

#include "platform/NumberText.h"

void Tfrm_Excel::FormShow(const std::vector<std::string>& args) {
    auto arg = [&args](std::size_t i) { return i < args.size() ? args[i] : std::string(); };

    const TEditionArgument first = SplitEditionArgument(arg(0));
    EditionCode = first.EditionCode;
    BidDbCmdPath = first.BidDbCmdPath;
    dm_main.BidDbPath = BidDbCmdPath;
    dm_main.OpenDatabases(EditionCode); // still three characters: "101" picks the basic-data file

    sParam1 = arg(1);
    sParam2 = arg(2);
    sParam3 = arg(3);
    sParam4 = arg(4);
    sParam5 = arg(5);
    sParam6 = arg(6);

    EditionCode = CutEditionCode(EditionCode);
    if (!EditionCode.empty()) Global.EditionNo = EditionNoOf(EditionCode);

    // A text comparison: job 142 written any other way ("0142") still loads the header.
    if (sParam1 != "142") LoadBidInfo("테스트");
    if (sParam2 == "0") sParam2.clear();

    JobNo = StrToInt(sParam1);
    RunJob(JobNo);
}
