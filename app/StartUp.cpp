// The pieces of the start-up that read the host's command line.
#include "app/MorvaneRun.h"

#include "platform/NumberText.h"

TEditionArgument SplitEditionArgument(const std::string& argument1) {
    TEditionArgument a;
    a.EditionCode = argument1.substr(0, 3);
    // The size check keeps substr(3) from throwing on an argument shorter than three characters:
    // "101/x.db" gives "101" and "/x.db", while "10" gives "10" and an empty path.
    a.BidDbCmdPath = argument1.size() > 3 ? argument1.substr(3) : std::string();
    return a;
}

std::string CutEditionCode(const std::string& editionCode) {
    return editionCode.size() == 3 ? editionCode.substr(1, 2) : editionCode;
}

int EditionNoOf(const std::string& editionCode) {
    return editionCode.empty() ? 0 : StrToInt(editionCode);
}

std::vector<std::string> CommandLineArguments(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // Index 0, the program name, is skipped; a null or empty argument is dropped, so the one after
    // it takes its place.
    for (int i = 1; i < argc; ++i)
        if (argv[i] && *argv[i]) args.emplace_back(argv[i]);
    return args;
}
