// samplebid: writes a sample bid database.
//   samplebid OUT.db [--edition N] [--bid-kind K] [--judge-way N] [--judge-way-type T]
//                    [--std-div D] [--levels N] [--items N] [--price-decimals N] [--no-bid-info]
//                    [--cost-account-type T] [--added-items] [--co-reg-no R] [--part-rows N]
//                    [--survey-rate X] [--changes] [--revisable] [--industries] [--reason-papers]
//                    [--stress]
#include "tools/samplebid/SampleBid.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

// Prints the synopsis to stderr and returns 2, the status main hands back for every usage error:
// no output file, an unknown option, or an option that needs a value given last.
int Usage() {
    std::fprintf(stderr, "usage: samplebid OUT.db [--edition N] [--bid-kind K] [--judge-way N] "
                         "[--judge-way-type T] [--std-div D] [--levels N] [--items N] "
                         "[--price-decimals N] [--no-bid-info] [--cost-account-type T] [--added-items] "
                         "[--co-reg-no R] [--part-rows N] [--survey-rate X] [--changes] [--revisable] "
                         "[--industries] [--reason-papers] [--stress]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // An option where the output file belongs (--help, -h) asks for the usage: no file is made.
    if (argc < 2 || argv[1][0] == '-') return Usage();
    // Fields start at TSampleBidOptions' defaults; each option overwrites one of them, so when an
    // option is repeated the later one wins.
    TSampleBidOptions o;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        // The value-less flags are tested before this is used, so they are accepted as the last
        // argument; only the valued options after them fail without a value, e.g. "samplebid
        // out.db --items" exits with 2.
        const bool hasValue = i + 1 < argc;
        if (a == "--no-bid-info") {
            o.BidInfoRow = false;
        } else if (a == "--added-items") {
            o.AddedItems = true;
        } else if (a == "--reason-papers") {
            o.ReasonPapers = true;
        } else if (a == "--changes") {
            o.Changes = true;
        } else if (a == "--industries") {
            o.Industries = true;
        } else if (a == "--stress") {
            o.Stress = true;
        } else if (a == "--revisable") {
            o.Revisable = true;
            // A --judge-way given after --revisable replaces this value; one given before it is
            // overwritten.
            o.JudgeWay = 10;
        } else if (!hasValue) {
            return Usage();
        } else if (a == "--edition") {
            // atoi turns a non-numeric value into 0 without an error, and the same holds for every
            // numeric option below.
            o.EditionNo = std::atoi(argv[++i]);
        } else if (a == "--bid-kind") {
            o.BidKind = argv[++i];
        } else if (a == "--judge-way") {
            o.JudgeWay = std::atoi(argv[++i]);
        } else if (a == "--judge-way-type") {
            o.JudgeWayType = argv[++i];
        } else if (a == "--std-div") {
            o.StdDiv = argv[++i];
        } else if (a == "--levels") {
            const int levels = std::atoi(argv[++i]);
            // The same level count goes to every part o.Parts holds when the option is read.
            for (TSamplePart& p : o.Parts)
                p.Levels = levels;
        } else if (a == "--items") {
            o.ItemsPerGroup = std::atoi(argv[++i]);
        } else if (a == "--cost-account-type") {
            o.CostAccountType = argv[++i];
        } else if (a == "--price-decimals") {
            o.PriceDecimals = std::atoi(argv[++i]);
        } else if (a == "--co-reg-no") {
            o.CoRegNo = argv[++i];
        } else if (a == "--part-rows") {
            o.PartRows = std::atoi(argv[++i]);
        } else if (a == "--survey-rate") {
            // atof yields 0.0 for text that is not a number.
            o.SurveyRate = std::atof(argv[++i]);
        } else {
            return Usage();
        }
    }
    try {
        // Building and writing both happen inside the try, so any std::exception from either is
        // printed and gives status 1.
        MakeSampleBid(o).Write(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "samplebid: %s\n", e.what());
        return 1;
    }
    return 0;
}
