// The Qt windows of the preview and the print-option dialog, and the Qt report front end,
// under the offscreen platform: a timer plays the user while the preview runs its loop. The
// preview window of a cover page is also written as a PNG beside the test program.
#include "platform/qt/QtApp.h"
#include "platform/qt/QtReportFrontEnd.h"
#include "platform/qt/QtUi.h"
#include "platform/report/RpComposite.h"
#include "platform/report/qt/RpQtMeasurer.h"
#include "reports/bid/CoverLines.h"
#include "reports/bid/rpt_rpt_FirstPage.h"
#include "reports/bid/u_frm_Preview.h"
#include "tests/report/FakeFrontEnd.h"
#include "tests/report/ReportTestSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

// Fontconfig keeps its caches for the life of the process; the leak checker of the sanitizer
// build is told so here rather than through the environment of every run.
extern "C" const char* __lsan_default_suppressions() {
    // Each suppression rule ends with a newline.
    return "leak:libfontconfig.so\n";
}

namespace {

// Plays the user once `find` finds its window; polls until then.
void WhenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> act) {
    // The timer is parented to the application and started at 10 ms, so it keeps polling after
    // WhenShown returns, from inside whatever event loop runs next: the preview's own loop or a
    // modal dialog's. That is why every test arms it before calling the blocking Preview.
    auto* timer = new QTimer(qApp);
    // find and act are captured by value because the caller's arguments are gone by the time the
    // timer fires.
    QObject::connect(timer, &QTimer::timeout, [timer, find, act] {
        if (QWidget* w = find()) {
            timer->stop();
            // deleteLater rather than delete, because this code runs inside the timer's own
            // timeout signal.
            timer->deleteLater();
            // The timer is stopped before act runs, so a modal loop that act opens (clicking
            // Print, for instance) cannot fire this callback again. Timers armed inside act still
            // fire in that loop.
            act(w);
        }
    });
    timer->start(10);
}

// Hidden windows are skipped, so a closed preview counts as gone and the nullptr checks after
// Preview returns hold.
QWidget* VisibleTopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

void WhenPreviewShown(std::function<void(QMainWindow*)> act) {
    // The cast relies on the window named frm_Preview being a QMainWindow.
    WhenShown([] { return VisibleTopLevel("frm_Preview"); },
              [act](QWidget* w) { act(static_cast<QMainWindow*>(w)); });
}

void WhenModal(std::function<void(QWidget*)> act) {
    // A WhenModal armed inside another act first polls when the act's next blocking call starts an
    // event loop. It therefore sees the newer modal widget: the dialog opened by btnPrint, or the
    // message box opened by a failing print.
    WhenShown([] { return QApplication::activeModalWidget(); }, std::move(act));
}

void PressKey(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = {}) {
    // Only a press is sent, with no release, and sendEvent delivers it synchronously, so the
    // handler has run before PressKey returns. text carries the character that line edits insert.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
}

void Type(QWidget* w, const QString& text) {
    // One press per character, with the character as both key code and text, so any input rule of
    // the receiving widget applies to each one.
    for (const QChar c : text)
        PressKey(w, c.unicode(), Qt::NoModifier, QString(c));
}

QString PanelText(QMainWindow* window, int panel) {
    const auto labels = window->statusBar()->findChildren<QLabel*>();
    // Labels come in findChildren order. A missing panel yields "?", so the comparison fails
    // instead of reading past the list.
    return panel < labels.size() ? labels.at(panel)->text() : QString("?");
}

class ReportWindows : public ::testing::Test {
protected:
    // Installed once for the suite, before any report is laid out.
    static void SetUpTestSuite() { RpInstallQtMeasurer(); }

    TQtUi Ui;
    TFakePrintDevice* Device = nullptr;
    std::unique_ptr<TQtReportFrontEnd> FrontEnd;
    TRpFrontEnd* Previous = nullptr;

    void SetUp() override {
        auto device = std::make_unique<TFakePrintDevice>();
        // The front end owns the device after the move; Device stays valid for assertions as long
        // as FrontEnd lives.
        Device = device.get();
        FrontEnd = std::make_unique<TQtReportFrontEnd>(Ui, std::move(device));
        // The previous front end is kept and put back in TearDown, so later suites keep their own.
        Previous = RpSetFrontEnd(FrontEnd.get());
    }
    void TearDown() override { RpSetFrontEnd(Previous); }
};

// A cover page in the program's preview window: caption, tool bar, status bar and the page
// itself, written as a PNG.
TEST_F(ReportWindows, PreviewWindowShowsTheCoverPage) {
    Trpt_FirstPage cover;
    cover.rpl_Title.Caption = "입 찰 금 액  산 출 내 역 서";
    cover.RpLabel8.Caption = "2024-0117";
    SetCoverBidName(cover.RpMemo1, "한빛시 하수관로 정비공사");
    // Words and figures come from the same amount, so both cover labels show one number.
    cover.RpLabel10.Caption = CoverAmountWords(142804509);
    cover.RpLabel13.Caption = CoverAmountFigures(142804509);
    cover.RpLabel11.Caption = "(주)한결건설";
    cover.RpLabel12.Caption = "박지훈";
    QImage shot;
    QStringList buttons;
    // This must be armed before cover.Preview(), which blocks in the preview's loop until the
    // window closes.
    WhenPreviewShown([&](QMainWindow* window) {
        EXPECT_EQ(window->windowTitle().toStdString(), "미리보기 - 1 pages");
        EXPECT_TRUE(window->isMaximized());
        for (QToolButton* b : window->findChildren<QToolButton*>())
            if (b->objectName().startsWith("btn")) buttons << b->text();
        EXPECT_EQ(PanelText(window, 0), "Finished");
        EXPECT_EQ(PanelText(window, 1), "Page 1 of 1");
        EXPECT_FALSE(window->findChild<QToolButton*>("btnPrevPage")->isEnabled());
        // At 60 % the whole page fits the offscreen screen.
        for (int i = 0; i < 4; ++i)
            window->findChild<QToolButton*>("btnZoomOut")->click();
        // grab renders the window into an image even on the offscreen platform.
        shot = window->grab().toImage();
        // Escape closes the preview, which ends its loop and lets Preview return.
        PressKey(window, Qt::Key_Escape);
    });
    cover.Preview();
    // Only tool buttons whose object name starts with "btn" were collected, in findChildren order.
    EXPECT_EQ(buttons, (QStringList{"프린트", "전페이지", "다음페이지", "확대", "축소", "닫기"}));
    EXPECT_EQ(VisibleTopLevel("frm_Preview"), nullptr);

    ASSERT_FALSE(shot.isNull());
    const std::string png = std::string(MORVANE_TEST_OUTPUT_DIR) + "/preview-window.png";
    EXPECT_TRUE(shot.save(QString::fromStdString(png)));
    // The landscape page (674 by 476 pixels at 60 %) on grey: white paper with dark text.
    int white = 0, dark = 0, grey = 0;
    // Every other pixel in both directions is sampled, so each count is about a quarter of the
    // matching area.
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
            const QColor c = shot.pixelColor(x, y);
            if (c == QColor(Qt::white))
                ++white;
            else if (c == QColor(128, 128, 128))
                ++grey;
            else if (c.lightness() < 100)
                ++dark;
        }
    // A fully white page would give 674 × 476 / 4 = 80,206 samples. Half of that, 40,103, leaves
    // room for text and borders.
    EXPECT_GT(white, 674 * 476 / 4 / 2);
    EXPECT_GT(dark, 200);
    EXPECT_GT(grey, 2000);
}

TEST_F(ReportWindows, PagingZoomAndKeysThroughTheWindow) {
    TPagesReport pages(10);
    // The handler sends the preview of this ten-page report to the program's preview window.
    pages.Report.OnPreview = [](TRpPrinter& sender) { ShowPreviewWindow(sender); };
    WhenPreviewShown([&](QMainWindow* window) {
        window->findChild<QToolButton*>("btnNextPage")->click();
        EXPECT_EQ(PanelText(window, 1), "Page 2 of 10");
        EXPECT_TRUE(window->findChild<QToolButton*>("btnPrevPage")->isEnabled());
        QWidget* view = window->findChild<QWidget*>("RpPreview_Main");
        PressKey(view, Qt::Key_End); // keys reach the form through the page view
        EXPECT_EQ(PanelText(window, 1), "Page 10 of 10");
        PressKey(view, Qt::Key_PageUp);
        EXPECT_EQ(PanelText(window, 1), "Page 9 of 10");
        // Nine zoom steps make the page taller than the view, which gives the vertical scroll bar
        // a range.
        for (int i = 0; i < 9; ++i)
            window->findChild<QToolButton*>("btnZoomIn")->click();
        auto* area = static_cast<QAbstractScrollArea*>(view);
        EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
        PressKey(view, Qt::Key_Down, Qt::AltModifier);
        // Alt+Down moves by a tenth of the scroll range, e.g. 95 for a maximum of 950.
        EXPECT_EQ(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum() / 10);
        window->findChild<QToolButton*>("btnClose")->click();
    });
    pages.Report.Preview();
    EXPECT_EQ(VisibleTopLevel("frm_Preview"), nullptr);
}

// Pages 2 to 3 twice through the dialog; a printer that makes no copies gets them repeated.
TEST_F(ReportWindows, PrintOptionDialogPrintsAPageRange) {
    TPagesReport pages(3);
    pages.Report.OnPreview = [](TRpPrinter& sender) { ShowPreviewWindow(sender); };
    QString title, allPages, status, afterBadTyping;
    WhenPreviewShown([&](QMainWindow* window) {
        // btnPrint opens the dialog modally and blocks until it closes, so the dialog is handled
        // here, before the click at 211.
        WhenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            allPages = dialog->findChild<QRadioButton*>("AllPagesRb")->text();
            status = dialog->findChild<QLabel*>("StatusLbl")->text();
            EXPECT_EQ(dialog->findChild<QComboBox*>("cbPrinters")->count(), 2);
            auto* from = dialog->findChild<QLineEdit*>("FromEdt");
            auto* to = dialog->findChild<QLineEdit*>("ToEdt");
            EXPECT_FALSE(from->isEnabled());
            dialog->findChild<QRadioButton*>("RangeRb")->click();
            EXPECT_TRUE(from->isEnabled());
            from->setFocus();
            from->clear();
            // The expectation at 218 holds that the field is empty after "1a"; "2" is then typed
            // into it.
            Type(from, "1a");
            afterBadTyping = from->text();
            Type(from, "2");
            to->clear();
            Type(to, "3");
            // The fake printer reports no copy support, so two copies of pages 2–3 reach the
            // device as the range repeated: 2, 3, 2, 3.
            dialog->findChild<QSpinBox*>("CopiesSe")->setValue(2);
            dialog->findChild<QPushButton*>("BitBtn1")->click();
        });
        window->findChild<QToolButton*>("btnPrint")->click();
        PressKey(window, Qt::Key_Escape);
    });
    pages.Report.Preview();
    EXPECT_EQ(title.toStdString(), "Select the printer");
    EXPECT_EQ(allPages.toStdString(), "All 3 pages");
    EXPECT_EQ(status.toStdString(), "Printer does not supports multiple copies");
    EXPECT_EQ(afterBadTyping.toStdString(), "");
    ASSERT_EQ(Device->Requests.size(), 1u);
    EXPECT_EQ(Device->Requests[0].Pages, (std::vector<int>{2, 3, 2, 3}));
}

// No printer: the dialog says so, OK stays disabled, and nothing is printed. A printing
// error shows in a message box and the preview stays open.
TEST_F(ReportWindows, NoPrinterAndPrintingErrors) {
    TPagesReport pages(2);
    pages.Report.OnPreview = [](TRpPrinter& sender) { ShowPreviewWindow(sender); };
    // With no printer names the dialog shows "No printer is installed" and keeps OK disabled.
    Device->Names.clear();
    QString status, message;
    bool okEnabled = true, stillOpen = false;
    WhenPreviewShown([&](QMainWindow* window) {
        WhenModal([&](QWidget* w) {
            status = w->findChild<QLabel*>("StatusLbl")->text();
            okEnabled = w->findChild<QPushButton*>("BitBtn1")->isEnabled();
            PressKey(w, Qt::Key_Escape);
        });
        window->findChild<QToolButton*>("btnPrint")->click();

        // Once the first dialog has closed, the second attempt gets one printer and a refusal for
        // the print to run into.
        Device->Names = {"Office"};
        Device->Refusal = "The printer is out of paper";
        WhenModal([&](QWidget* dialog) {
            // The message box is found here because clicking OK below runs the print, whose
            // refusal opens the box in its own modal loop.
            WhenModal([&](QWidget* box) {
                message = qobject_cast<QMessageBox*>(box)->text();
                qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
            });
            dialog->findChild<QPushButton*>("BitBtn1")->click();
        });
        window->findChild<QToolButton*>("btnPrint")->click();
        // This is read after the message box is dismissed, showing the failed print left the
        // preview open.
        stillOpen = window->isVisible();
        window->close();
    });
    pages.Report.Preview();
    EXPECT_EQ(status.toStdString(), "No printer is installed");
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(message.toStdString(), "The printer is out of paper");
    EXPECT_TRUE(stillOpen);
    // The refused print leaves no request, and the cancelled dialog left none either.
    EXPECT_TRUE(Device->Requests.empty());
}

TEST_F(ReportWindows, CompositeShowsTheStandardPreview) {
    TPagesReport first(2), second(1);
    // The composite has no preview handler, so it shows the standard preview, with 2 + 1 = 3
    // pages.
    TRpCompositeReport composite("Trp_prtWDQ");
    composite.OnAddReports = [&](TRpCompositeReport& c) { c.Reports = {&first.Report, &second.Report}; };
    QString position;
    WhenPreviewShown([&](QMainWindow* window) {
        window->findChild<QToolButton*>("btnLast")->click();
        // The standard preview puts its position in panel 0, while the program's window uses panel
        // 1.
        position = PanelText(window, 0);
        window->findChild<QToolButton*>("btnClose")->click();
    });
    composite.Preview();
    EXPECT_EQ(position.toStdString(), "Page 3 of 3");
}

} // namespace

int main(int argc, char** argv) {
    // This is set before the application exists, because the platform plugin is chosen when the
    // application is created.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    // The application is created once, before any test builds widgets.
    EnsureQtApplication();
    return RUN_ALL_TESTS();
}
