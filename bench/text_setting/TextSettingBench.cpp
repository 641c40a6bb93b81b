// Setting one long hard line into printed lines and taking each line's runs, as a band draws a
// text: a line of mixed English and Korean words (a font run every few characters, Hangul in the
// fallback face), and a code of letters and digits without any break opportunity (broken between
// clusters). Each at 20,000 characters and at ten times that, with the fixed-advance measurer, so
// that the time is the layout's own. Wrapping and the runs of the lines take time in step with
// the text: ten times the text must cost at most about ten times the time.
//
// Each setting runs in a child process of its own, from the same start (the break iterators
// opened, the heap as the parent left it), and is timed there in processor time: repeated in one
// process, a short text finds its memory warm and a long one does not, which would measure the
// caches rather than the layout.
// Target: for each text, the time of the long one at most 12 times the short one's (10, and room
// for the caches a larger text outgrows), each the best of --repeat (7) settings.
// Usage: text_setting_bench [--repeat N]
// Exit status 1 when the target is missed.
#include "bench/BenchRunTree.h"
#include "platform/report/RpTextLayout.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const TRpFixedMeasurer kMeasurer;
const TRpFont kFont{"Arial", 7};
constexpr double kWidth = 150; // points: a name column's line

// About `chars` characters of `piece` repeated.
std::string Repeated(const std::string& piece, std::size_t pieceChars, std::size_t chars) {
    std::string text;
    for (std::size_t n = 0; n < chars; n += pieceChars)
        text += piece;
    return text;
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct TResult {
    double Seconds = 0;
    std::size_t Lines = 0, Runs = 0;
};

// One setting of the text: measured, wrapped and each line's runs taken.
TResult SetText(const std::string& source, TRpBreaking breaking) {
    TResult result;
    const double start = ThreadSeconds();
    const TRpMeasuredText text(kMeasurer, kFont, {source});
    const std::vector<TRpMeasuredText::TLine> lines = text.Wrap(kWidth, breaking);
    result.Lines = lines.size();
    for (const TRpMeasuredText::TLine& line : lines)
        result.Runs += text.Runs(line, 1).size();
    result.Seconds = ThreadSeconds() - start;
    return result;
}

// One setting in a child process; its result comes back through a pipe.
TResult SetTextApart(const std::string& source, TRpBreaking breaking) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) std::exit(2);
    TResult result;
    morvane::bench::InChild([&] {
        const TResult r = SetText(source, breaking);
        if (write(pipeEnds[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(2);
    });
    if (read(pipeEnds[0], &result, sizeof result) != static_cast<ssize_t>(sizeof result)) std::exit(2);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    morvane::bench::TBenchArgs args;
    args.Repeat = 7;
    if (!morvane::bench::ParseBenchArgs(argc, argv, "text_setting_bench", args)) return 2;
    struct TText {
        const char* Name;
        std::string Piece;
        std::size_t PieceChars;
        TRpBreaking Breaking;
    };
    const TText texts[] = {
        {"mixed words", "HDPE Pipe D=1,200mm 접합 및 부설 (KS D 3503) 24 hours 양생 ", 48,
         TRpBreaking::Words},
        {"a code", "XKQ7Z93B4T8W2M6R1N5P", 20, TRpBreaking::Clusters},
    };
    SetText(texts[0].Piece, TRpBreaking::Words); // the break iterators opened once, before the children
    bool ok = true;
    std::printf("%-12s %10s %8s %8s %12s %12s\n", "text", "characters", "lines", "runs", "seconds",
                "ns per char");
    for (const TText& t : texts) {
        const std::size_t chars[2] = {20000, 200000};
        const std::string source[2] = {Repeated(t.Piece, t.PieceChars, chars[0]),
                                       Repeated(t.Piece, t.PieceChars, chars[1])};
        TResult best[2];
        for (int round = 0; round < args.Repeat; ++round)
            for (int k = 0; k < 2; ++k) {
                const TResult r = SetTextApart(source[k], t.Breaking);
                if (round == 0 || r.Seconds < best[k].Seconds) best[k] = r;
            }
        for (int k = 0; k < 2; ++k)
            std::printf("%-12s %10zu %8zu %8zu %12.4f %12.1f\n", t.Name, chars[k], best[k].Lines,
                        best[k].Runs, best[k].Seconds, best[k].Seconds / static_cast<double>(chars[k]) * 1e9);
        const double ratio = best[1].Seconds / best[0].Seconds;
        const bool met = ratio <= 12;
        std::printf("%s: ten times the text, %.1f times the time (target: at most 12) %s\n\n", t.Name, ratio,
                    met ? "PASS" : "FAIL");
        ok = ok && met;
    }
    return ok ? 0 : 1;
}
