// A 500-page bill-of-quantities statement (landscape, framed grey column header, two-line
// money cells, vertical rules, page header and footer) generated with Qt's metrics and written
// to PDF. Prints the time of each step, the pages per second and the peak memory, and fails
// when it misses the targets: at least 100 pages a second, under 300 MB.
//
// Usage: bench_report_pdf [OUTPUT.pdf]   (without an argument the PDF goes to a temporary file
// that is removed afterwards)
#include "platform/report/RpReport.h"
#include "platform/report/qt/RpQtMeasurer.h"
#include "platform/report/qt/RpQtRender.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kPages = 500;
constexpr double kTargetPagesPerSecond = 100;
constexpr double kTargetPeakMb = 300;

struct TColumn {
    const char* Caption;
    double Left, Width;
    bool Money;
};

// Column layout in millimetres across the 277 mm of a landscape page.
constexpr TColumn kColumns[] = {
    {"번호", 0, 12, false},
    {"공          종          명", 12, 50, false},
    {"규               격", 62, 40, false},
    {"단위", 102, 10, false},
    {"수   량", 112, 18, false},
    {"재료비", 130, 26, true},
    {"직접노무비", 156, 26, true},
    {"산출경비", 182, 26, true},
    {"합  계", 208, 28, true},
    {"코      드", 236, 16, false},
    {"비     고", 252, 25, false},
};

class TStatementReport : public TRpReport {
public:
    int Rows = 0;
    int Row = 0;
    // Counts the detail bands printed while PageNumber() is 1, in AfterPrint; main reads it after
    // a sizing run to learn how many rows one page holds.
    int RowsOnFirstPage = 0;

    TStatementReport() : TRpReport("Trpt_BidDetailLME2_A1or1") {
        Orientation = TRpOrientation::Landscape;
        Margins = {10, 5, 10, 10};
        Font = TRpFont{"굴림", 7};

        TRpBand& header = AddBand("PageHeaderBand1", TRpBandType::PageHeader, 14);
        TRpLabel& title = header.AddLabel("rpl_Title", 0, 0, 277, 8, "공 종 별 내 역 서");
        title.Font = TRpFont{"굴림체", 14, true, false, true};
        title.Alignment = TRpAlignment::Center;
        header.AddLabel("RpLabel2", 0, 9, 150, 5, "건축 공사 (본관동 신축)").Font.Bold = true;
        header.AddPageNumber("rps_PageNumber", 227, 9, 50, 5, "Page : ").Alignment = TRpAlignment::Right;

        TRpBand& columns = AddBand("ColumnHeaderBand1", TRpBandType::ColumnHeader, 9);
        columns.Frame.SetAll(true);
        columns.Transparent = false;
        columns.Color = clLightGrey;
        for (const TColumn& c : kColumns) {
            TRpLabel& caption =
                columns.AddLabel(std::string("cap_") + c.Caption, c.Left, 0, c.Width, 9, c.Caption);
            caption.Font = TRpFont{"Arial", 8, true};
            caption.Alignment = TRpAlignment::Center;
            caption.VertAlignment = TRpVertAlignment::Center;
            // A 1 mm wide vertical line starts 0.5 mm left of each column's left edge and rules it
            // off from its neighbour; the column at Left 0 gets none.
            if (c.Left > 0) columns.AddShape("rule", TRpShapeKind::VertLine, c.Left - 0.5, 0, 1, 9);
        }

        TRpBand& detail = AddBand("DetailBand1", TRpBandType::Detail, 8);
        // The detail band frames only its left, right and bottom edges; its top edge is the bottom
        // edge of the framed band above it.
        detail.Frame.DrawLeft = detail.Frame.DrawRight = detail.Frame.DrawBottom = true;
        for (const TColumn& c : kColumns) {
            if (c.Left > 0)
                detail.AddShape("rule", TRpShapeKind::VertLine, c.Left - 0.5, 0, 1, 8).StretchWithBand = true;
            if (c.Money) {
                // The two money lines sit at 0.3 and 4.1 mm and are each 3.6 mm tall, so the lower
                // one ends at 7.7 mm, inside the 8 mm band.
                TRpLabel& price = detail.AddLabel("price", c.Left + 0.5, 0.3, c.Width - 1, 3.6);
                TRpLabel& cost = detail.AddLabel("cost", c.Left + 0.5, 4.1, c.Width - 1, 3.6);
                price.Alignment = cost.Alignment = TRpAlignment::Right;
                price.Font = cost.Font = TRpFont{"Arial Narrow", 7};
                // FMoney and FTexts are filled in kColumns order, and Fill indexes them by that
                // order. FTexts[0..6] are the seven non-money columns from left to right, and
                // FMoney[0..3] are the four money columns.
                FMoney.push_back({&price, &cost});
            } else {
                TRpLabel& text = detail.AddLabel("text", c.Left + 0.5, 2, c.Width - 1, 4);
                // Left 0 and Left 112 are the number column and the quantity column, which are
                // right-aligned like figures.
                if (c.Left == 0 || c.Left == 112) text.Alignment = TRpAlignment::Right;
                FTexts.push_back(&text);
            }
        }

        TRpBand& footer = AddBand("PageFooterBand1", TRpBandType::PageFooter, 6);
        footer.AddLabel("rpl_ConstInfo", 0, 1, 180, 5, "○○지구 공공주택 건설공사( 2024-0001 )");
        footer.AddLabel("RpLabel25", 180, 1, 97, 5, "(주)모르반건설").Alignment = TRpAlignment::Right;

        // Resetting the cursor when the report starts lets main call Generate twice on the same
        // object. Without the reset, the measured run would begin where the sizing run stopped.
        BeforePrint = [this](TRpReport&, bool&) { Row = RowsOnFirstPage = 0; };
        // Rows caps the records: the report asks for another detail band only while Row < Rows,
        // and AfterPrint advances Row after each band.
        OnNeedData = [this](TRpReport&, bool& more) { more = Row < Rows; };
        detail.BeforePrint = [this](TRpBand&, bool&) { Fill(); };
        detail.AfterPrint = [this](TRpBand&, bool) {
            ++Row;
            RowsOnFirstPage += PageNumber() == 1;
        };
    }

private:
    // Puts a comma before each group of three digits, counted from the right. For 1234567, commas
    // go before index 1 (7−1=6) and index 4 (7−4=3), giving "1,234,567". Every value passed here
    // is non-negative.
    static std::string Amount(long long value) {
        std::string digits = std::to_string(value), out;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i && (digits.size() - i) % 3 == 0) out += ',';
            out += digits[i];
        }
        return out;
    }

    // Each cell comes from the 1-based row number n, so every run prints the same content. For
    // example, n = 5 gives names[1], size "SD400 D15 25-24-150", unit "M3", quantity "5.25", code
    // "C100005" and a filled remark because 5 % 5 == 0.
    void Fill() {
        const int n = Row + 1;
        const char* names[] = {"철근콘크리트용 봉강", "레미콘 타설 (펌프카)", "거푸집 설치 및 해체",
                               "방수 모르타르 바름"};
        FTexts[0]->Caption = std::to_string(n);
        FTexts[1]->Caption = names[n % 4];
        FTexts[2]->Caption = "SD400 D" + std::to_string(10 + n % 20) + " 25-24-150";
        FTexts[3]->Caption = n % 2 ? "M3" : "TON";
        FTexts[4]->Caption = Amount(n % 997) + ".25";
        FTexts[5]->Caption = "C" + std::to_string(100000 + n);
        FTexts[6]->Caption = n % 5 ? "" : "관급자재";
        for (std::size_t i = 0; i < FMoney.size(); ++i) {
            // Each money column gets a price from 1,000 to 500,999, and the 911 step makes the
            // columns differ. For n = 1 and i = 0 the price is 1000 + 37 = 1037, and the cost
            // below it is 1037 × (1 % 997) = 1037.
            const long long price = 1000 + (n * 37 + static_cast<long long>(i) * 911) % 500000;
            FMoney[i].first->Caption = Amount(price);
            FMoney[i].second->Caption = Amount(price * (n % 997));
        }
    }

    std::vector<std::pair<TRpLabel*, TRpLabel*>> FMoney;
    std::vector<TRpLabel*> FTexts;
};

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

double PeakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives MB. It is the peak over the
    // whole process, so the sizing run counts toward it too.
    return usage.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    // The 0 keeps a QT_QPA_PLATFORM the caller already set. Otherwise offscreen lets the
    // application start without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    const bool keep = argc > 1;
    const std::string path = keep ? argv[1]
                                  : (std::filesystem::temp_directory_path() /
                                     ("morvane-bench-" + std::to_string(getpid()) + ".pdf"))
                                        .string();
    // This must come before either Generate call, so that layout measures text with Qt's metrics.
    RpInstallQtMeasurer();

    TStatementReport report;
    // The sizing run asks for 200 rows, far more than one page of 8 mm rows can hold, so page 1
    // fills up and RowsOnFirstPage becomes the number of rows per page.
    report.Rows = 200; // rows on one page
    report.Generate();
    const int perPage = report.RowsOnFirstPage;
    // Rows per page times kPages should give exactly 500 pages; the verdict checks that PageCount
    // equals kPages.
    report.Rows = perPage * kPages;

    const auto start = std::chrono::steady_clock::now();
    // Only this second Generate and the PDF write are timed; the sizing run is left out.
    report.Generate();
    const double generateSeconds = Seconds(start);
    const TRpDocument& doc = report.Printer().Document();
    std::vector<int> pages;
    for (int p = 1; p <= doc.PageCount(); ++p)
        pages.push_back(p);
    const auto renderStart = std::chrono::steady_clock::now();
    RpWritePdf(doc, pages, path, report.ReportClassName());
    const double renderSeconds = Seconds(renderStart);
    const double total = Seconds(start);
    // The rate divides by generation plus rendering time. For example, 500 pages in 2.5 s give 200
    // pages a second.
    const double pagesPerSecond = doc.PageCount() / total;
    const double peak = PeakMb();
    // The file size is read before the temporary file is removed.
    const auto bytes = std::filesystem::file_size(path);
    if (!keep) std::filesystem::remove(path);

    std::printf("report pdf: %d rows, %d pages (%d rows a page)\n", report.Rows, doc.PageCount(), perPage);
    std::printf("  generate  %.3f s\n  render    %.3f s\n  total     %.3f s\n", generateSeconds,
                renderSeconds, total);
    std::printf("  speed     %.1f pages/s (target >= %.0f)\n", pagesPerSecond, kTargetPagesPerSecond);
    std::printf("  peak RSS  %.1f MB (target < %.0f)\n", peak, kTargetPeakMb);
    // The string built by the concatenation lives until the end of the full expression, so its
    // c_str stays valid through the printf call.
    std::printf("  PDF       %.1f MB%s\n", bytes / 1048576.0, keep ? (" at " + path).c_str() : "");
    const bool ok =
        doc.PageCount() == kPages && pagesPerSecond >= kTargetPagesPerSecond && peak < kTargetPeakMb;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
