// Job 75 (the bill-of-quantities statement) under judge way 3, the change statement, on a
// generated part of 60,000 bill rows of which every tenth item is changed (half of them through
// an added quantity), with deleted rows and new items: the real program in batch mode, start-up,
// query, generation of every page and the preview PDF. Each run is a whole process; it runs
// --repeat times (5 by default) and its best time counts; the peak memory is the highest of its
// runs.
//
// The items' names and sizes (--texts) are written as bills write them:
//   short   the sample bid's own, of about eight characters (the default);
//   blanks  names of 45 characters and sizes of 62, with blanks between their words;
//   solid   names of 44 characters and sizes of 55 with almost no blank, as in
//           "PE다중벽관(이중벽,고강성)D=600mm접합및부설(기초잡석포함,되메우기별도)";
//   mixed   names of about 43 characters and sizes of about 53 mixing English and Korean words
//           with standards designations and numbers with their units, as in "HDPE Pipe
//           D=1,200mm PN10 (ISO 4427) 접합 및 부설" and "KS D 3562 SPPS380 t=10mm 12 EA per set".
// The long ones carry a three-digit dimension that changes from item to item, as real bills'
// do, so that neighbouring rows never print the same text; a changed item's original name and
// size are another item's.
//
// Target: at least 100 pages per second for the whole job, query included, in wall time. The CPU
// time is shown beside it for a machine busy with other work.
// --compare: job 75's item statement (the bid's own judge way, one line an item: 3,000 rows make
// 112 pages with short texts) on a part of 3,000 rows (or --rows) with each of the four kinds of
// texts, the seconds per printed page of each (long texts wrap onto more lines, so their pages hold
// fewer rows), and the ratios blanks/short, solid/short and mixed/short, each the median of
// --repeat (7) rounds that run the four kinds by turns. Target: each at most 1.5, so that wrapping
// and fitting long texts costs a page little more than printing short ones.
// --long-name: job 75's item statement on a part of 30 rows (or --rows) whose first item's name is
// 64,000 characters long (words of Hangul with blanks between them), once as it stands and once
// with an emoji in its middle, which no Korean face has: that name is shaped with the face the
// emoji falls back to. The seconds of each are the median of --repeat (7) rounds that run the two
// by turns. Target: the emoji's at most 3 times the other's, so that one character a face lacks
// costs a long text little (measuring it must not walk the text once for each of its boundaries).
// Usage: statement_bench [--rows N] [--repeat N] [--texts short|blanks|solid|mixed] [--compare] [--long-name]
// Exit status 1 when the target is missed.
#include "bench/BenchRunTree.h"
#include "tools/samplebid/SampleBid.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using TRun = morvane::bench::TReportJobRun;

enum class TTexts { Short, Blanks, Solid, Mixed };
const char* const kTextsNames[] = {"short", "blanks", "solid", "mixed"};
constexpr int kKinds = 4;

// "###" is the item's dimension.
const char* const kBlankNames[] = {
    "철근콘크리트 구조물 거푸집 설치 및 해체 합판 3회 사용 경사면 포함 D###mm",
    "하수관로 터파기 토사 기계 굴착 및 되메우기 다짐 잔토처리 운반 L=###m 구간",
    "원심력 철근콘크리트관 부설 및 접합 소켓이음 고무링 포함 D###mm 전구간 일체",
    "아스팔트 콘크리트 포장 표층 기층 재포장 및 택코팅 포함 T=###mm 기계 시공",
    "맨홀 설치 원형 조립식 뚜껑 및 사다리 포함 부속재 일체 H=###cm 기준 적용",
    "보도블럭 철거 후 재설치 기층 모래 포설 및 다짐 경계석 정비 W=###cm 구간",
};
const char* const kBlankSizes[] = {
    "D###x1500mm 원심력 철근콘크리트관 KS F 4403 초고강도 B형 소켓이음 고무링 및 접합재 포함 일체",
    "합판 거푸집 3회 사용 경사면 포함 높이 ###cm 이하 동바리 설치 및 해체 부대공 일체 적용 기준 별도 계상",
    "토사 및 풍화암 기계 굴착 깊이 ###cm 이하 백호우 0.7m3 덤프트럭 15톤 운반 거리 별도 산정 후 적용",
    "아스팔트 콘크리트 표층용 밀입도 13mm 두께 ###mm 택코팅 포함 기계식 포설 및 다짐 인력 보조 작업 일체",
    "조립식 원형 맨홀 내경 900mm 깊이 ###cm 주철 뚜껑 KS D 4002 사다리 스테인리스 부속 포함 일체",
    "콘크리트 보도블럭 300x300x60 모래 포설 두께 ###mm 다짐 및 줄눈 채움 경계석 재설치는 별도로 적용",
};
const char* const kSolidNames[] = {
    "PE다중벽관(이중벽,고강성)D=###mm접합및부설(기초잡석포함,되메우기별도적용)",
    "PC맨홀(원형,조립식)D=900mm깊이###cm설치(뚜껑,사다리,부속포함,운반)",
    "흄관(원심력,B형관)D=###mm소켓접합및관부설(고무링포함,기초콘크리트별도적용)",
    "아스콘포장공(표층,밀입도13mm)T=###mm포설및다짐(택코팅포함,인력보조포함)",
    "PVC이중벽관(고강성,KS)D=###mm접합및부설(모래기초포함,되메우기별도처리)",
    "강관말뚝(SKK400)Φ###mm×L=12,000mm항타(용접이음포함,두부정리)",
};
const char* const kSolidSizes[] = {
    "Φ###mm×L=6,000mm(KS D 3562,SCH40,아연도금,용접이음부,내외면도장및보수포함)",
    "D=###mm×L=2,500mm(KS F 4403,B형관,소켓이음부,고무링포함,원심력철근콘크리트관)",
    "W=###mm×H=1,200mm×L=1,000mm(KS F 4009,프리캐스트,2종,연결부지수포함)",
    "T=###mm(밀입도13mm,표층용,KS F 2349,택코팅RSC-4,0.45L/m2,다짐도96%)",
    "Φ###mm×T=9.5mm×L=12,000mm(SKK400,KS F 4602,용접이음,선단두부보강)",
    "D=###mm(이중벽,고강성,KS M 3413,SN8,L=6,000mm,고무링접합식,소켓일체형포함)",
};
const char* const kMixedNames[] = {
    "HDPE Pipe D=1,###mm PN10 (ISO 4427) 접합 및 부설", "H-BEAM ###×300×10×15 (SS275, KS D 3503) 설치",
    "Geotextile 부직포 포설 (KS K ISO 10319, ###g/㎡)", "Steel Pipe Φ###mm 용접접합 (KS D 3562) 도장 2 회",
    "Precast Manhole H=###cm 설치 (KS F 4009) 3 명",    "Asphalt Overlay T=###mm 표층 포설 (KS F 2349)",
};
const char* const kMixedSizes[] = {
    "ASTM A 53 Grade B, SCH40 Φ###mm×L=4,000mm (KS D 3507) 24 hours",
    "W1.2m×H2.4m×L3.0m (KS F 2402) 현장타설 무근 25-24-###, 3 ㎥",
    "KS D 3562 SPPS380 t=10mm 12 EA per set, L=15 km 이내 ###m",
    "Geogrid PET ###kN/m (ISO 10319) 포설, 겹이음 0.3 m 이상, 2 일 양생",
    "Concrete Block 300×300×60 (KS F 4419) 모래 포설 ###mm 다짐",
    "PE Pipe D=###mm SDR11 (ISO 4427, KS M 3408) 전기융착 접합",
};
// The text of item k from a list of texts: one in turn, its dimension 100 to 999.
std::string ItemText(const char* const (&texts)[6], int k, int shift) {
    std::string text = texts[static_cast<std::size_t>(k + shift) % std::size(texts)];
    text.replace(text.find("###"), 3, std::to_string(100 + k * 37 % 900));
    return text;
}

// The names and sizes of the bid's bill items (not the cost statement's sundry lines) as long
// as `texts` says; a changed item's original is the next item's text.
void WriteTexts(TSampleBid& bid, TTexts texts) {
    if (texts == TTexts::Short) return;
    const auto& names = texts == TTexts::Blanks  ? kBlankNames
                        : texts == TTexts::Solid ? kSolidNames
                                                 : kMixedNames;
    const auto& sizes = texts == TTexts::Blanks  ? kBlankSizes
                        : texts == TTexts::Solid ? kSolidSizes
                                                 : kMixedSizes;
    int k = 0;
    for (TSampleRow* r : bid.RowsOf("Bid_Detail")) {
        if (r->Text("BD_Class") != "S" || r->Text("BD_Kind") == "6") continue;
        const bool changed = r->Text("BD_ITEMMODIFIED") == "1";
        // The sizes' turn is offset from the names', so that names and sizes pair differently.
        r->Set("BD_Name", ItemText(names, k, 0))
            .Set("BD_Size", ItemText(sizes, k, k / 6))
            .Set("BD_OriName", ItemText(names, k, changed ? 1 : 0))
            .Set("BD_OriSize", ItemText(sizes, k, k / 6 + (changed ? 1 : 0)));
        ++k;
    }
}

// The bid of one part of `rows` bill rows with its item texts, made in a child process, so that
// the measured runs forked later do not start with the generator's memory in their peak.
void MakeBid(const fs::path& root, int rows, TTexts texts, bool changes) {
    morvane::bench::InChild([&] {
        TSampleBid bid = changes ? MakeSampleBid({.EditionNo = 5,
                                                  .JudgeWay = 3,
                                                  .StdDiv = "1",
                                                  .AddedItems = true,
                                                  .Changes = true,
                                                  .PartRows = rows})
                                 : MakeSampleBid({.EditionNo = 5, .PartRows = rows});
        WriteTexts(bid, texts);
        bid.Write((root / "data" / "bid.db").string());
    });
}

// Job 75 on the part coded "1", as the host starts it.
const std::vector<std::string> kJob = {"105bid.db", "075", "1"};

TRun RunJob(const fs::path& root, int repeat) {
    return morvane::bench::BestReportJobRun(root, kJob, repeat);
}

// The page rate of one kind of texts on the whole part.
bool PageRate(const fs::path& root, const morvane::bench::TBenchArgs& args, TTexts texts) {
    MakeBid(root, args.Rows, texts, true);
    std::printf(
        "Job 75, judge way 3 (the change statement), one part of %d bill rows, %s texts; best of %d runs\n\n",
        args.Rows, kTextsNames[static_cast<int>(texts)], args.Repeat);
    const TRun best = RunJob(root, args.Repeat);
    const double rate = best.Pages / best.Seconds;
    const bool ok = rate >= 100;
    std::printf("\nspeed: %.0f pages per second, %d pages in %.2f s (target: at least 100) %s\n", rate,
                best.Pages, best.Seconds, ok ? "PASS" : "FAIL");
    std::printf("memory: peak %.1f MB\n", best.PeakKb / 1024.0);
    return ok;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The seconds per page of each kind of texts, and the long ones' against the short ones'. Each
// kind has a run tree of its own and the kinds run by turns, a round of three runs in a few
// seconds; a long kind's ratio is the median of its rounds' ratios, so that a spell in which the
// machine runs slower (another machine's work on the same host) weighs on the runs it falls on
// alike and an odd round does not decide.
bool Compare(const fs::path& root, const morvane::bench::TBenchArgs& args) {
    std::printf("Job 75, the item statement, one part of %d bill rows with short, blank-separated, solid and "
                "mixed English-Korean item texts; %d rounds of one run of each\n\n",
                args.Rows, args.Repeat);
    fs::path roots[kKinds];
    for (int t = 0; t < kKinds; ++t) {
        roots[t] = t == 0 ? root : morvane::bench::MakeRunTree("statement-bench", MORVANE_BINARY);
        MakeBid(roots[t], args.Rows, static_cast<TTexts>(t), false);
    }
    TRun best[kKinds];
    long peak[kKinds] = {};
    std::vector<double> ratios[kKinds]; // of the long kinds, a round each
    for (int i = 0; i < args.Repeat; ++i) {
        double perPage[kKinds] = {};
        std::printf("round %d:", i + 1);
        for (int t = 0; t < kKinds; ++t) {
            const TRun run = morvane::bench::RunReportJob(roots[t], kJob);
            std::printf(" %s %d pages in %.2f s (cpu %.2f s);", kTextsNames[t], run.Pages, run.Seconds,
                        run.CpuSeconds);
            perPage[t] = run.Seconds / run.Pages;
            peak[t] = std::max(peak[t], run.PeakKb);
            if (i == 0 || run.Seconds < best[t].Seconds) best[t] = run;
        }
        for (int t = 1; t < kKinds; ++t) {
            ratios[t].push_back(perPage[t] / perPage[0]);
            std::printf(" %s/short %.2f", kTextsNames[t], ratios[t].back());
        }
        std::printf("\n");
    }
    for (int t = 1; t < kKinds; ++t)
        fs::remove_all(roots[t]);
    std::printf("\nbest runs\n%-8s %8s %10s %10s %12s %10s\n", "texts", "pages", "seconds", "cpu s",
                "ms per page", "peak MB");
    for (int t = 0; t < kKinds; ++t)
        std::printf("%-8s %8d %10.2f %10.2f %12.2f %10.1f\n", kTextsNames[t], best[t].Pages, best[t].Seconds,
                    best[t].CpuSeconds, best[t].Seconds / best[t].Pages * 1000, peak[t] / 1024.0);
    bool ok = true;
    for (int t = 1; t < kKinds; ++t) {
        const double median = Median(ratios[t]);
        const bool met = median <= 1.5;
        std::printf(
            "%s/short: %.2f times the seconds per page, the median of %zu rounds (target: at most 1.5) %s\n",
            kTextsNames[t], median, ratios[t].size(), met ? "PASS" : "FAIL");
        ok = ok && met;
    }
    return ok;
}

// The long name: words of Hangul with blanks between them, 64,000 characters; with `emoji`, its
// middle character an emoji.
std::string LongName(bool emoji) {
    std::string name;
    for (int i = 0; i < 8000; ++i) // eight characters each
        name += i == 4000 && emoji ? "\U0001F600터파기 " : "하수관로 터파기 ";
    return name;
}

bool CompareLongName(const fs::path& root, const morvane::bench::TBenchArgs& args) {
    std::printf("Job 75, the item statement, one part of %d bill rows whose first item's name is 64,000 "
                "characters, without and with one emoji; %d rounds of one run of each\n\n",
                args.Rows, args.Repeat);
    const fs::path roots[2] = {root, morvane::bench::MakeRunTree("statement-bench", MORVANE_BINARY)};
    for (int t = 0; t < 2; ++t)
        morvane::bench::InChild([&] {
            TSampleBid bid = MakeSampleBid({.EditionNo = 5, .PartRows = args.Rows});
            for (TSampleRow* r : bid.RowsOf("Bid_Detail"))
                if (r->Text("BD_Class") == "S" && r->Text("BD_Kind") != "6") {
                    r->Set("BD_Name", LongName(t == 1));
                    break;
                }
            bid.Write((roots[t] / "data" / "bid.db").string());
        });
    std::vector<double> seconds[2];
    for (int i = 0; i < args.Repeat; ++i) {
        std::printf("round %d:", i + 1);
        for (int t = 0; t < 2; ++t) {
            const TRun run = morvane::bench::RunReportJob(roots[t], kJob);
            std::printf(" %s %d pages in %.2f s (cpu %.2f s);", t ? "emoji" : "plain", run.Pages, run.Seconds,
                        run.CpuSeconds);
            seconds[t].push_back(run.Seconds);
        }
        std::printf("\n");
    }
    fs::remove_all(roots[1]);
    const double plain = Median(seconds[0]), emoji = Median(seconds[1]), ratio = emoji / plain;
    const bool met = ratio <= 3;
    std::printf("\nmedian seconds: plain %.3f, with an emoji %.3f: %.2f times (target: at most 3) %s\n",
                plain, emoji, ratio, met ? "PASS" : "FAIL");
    return met;
}

struct TOptions {
    TTexts Texts = TTexts::Short;
    bool Compare = false;
    bool LongName = false;
};

// Takes an option of this bench's own (--texts KIND, --compare) at argv[i].
bool TakeOption(int argc, char** argv, const std::string& arg, int& i, TOptions& options) {
    if (arg == "--compare") {
        options.Compare = true;
        return true;
    }
    if (arg == "--long-name") {
        options.LongName = true;
        return true;
    }
    if (arg != "--texts" || i + 1 >= argc) return false;
    const std::string value = argv[++i];
    for (int t = 0; t < kKinds; ++t)
        if (value == kTextsNames[t]) {
            options.Texts = static_cast<TTexts>(t);
            return true;
        }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    morvane::bench::TBenchArgs args;
    args.Rows = 0;   // the defaults follow the mode
    args.Repeat = 0;
    TOptions options;
    if (!morvane::bench::ParseBenchArgs(
            argc, argv, "statement_bench", args, " [--texts short|blanks|solid|mixed] [--compare] [--long-name]",
            [&](const std::string& arg, int& i) { return TakeOption(argc, argv, arg, i, options); }))
        return 2;
    if (args.Rows <= 0) args.Rows = options.LongName ? 30 : options.Compare ? 3000 : 60000;
    if (args.Repeat <= 0) args.Repeat = options.Compare || options.LongName ? 7 : 5;
    const fs::path root = morvane::bench::MakeRunTree("statement-bench", MORVANE_BINARY);
    const bool ok = options.LongName  ? CompareLongName(root, args)
                    : options.Compare ? Compare(root, args)
                                      : PageRate(root, args, options.Texts);
    fs::remove_all(root);
    return ok ? 0 : 1;
}
