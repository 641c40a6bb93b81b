// The Qt front end under the offscreen platform: a test plays the user.
#include "platform/qt/QtUi.h"
#include "app/u_frm_Progress.h"
#include "platform/FileDialog.h"
#include "platform/qt/QtApp.h"
#include "tests/testkit/TestKit.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

// Fontconfig keeps its caches for the life of the process; the leak checker of the sanitizer
// build is told so here rather than through the environment of every run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace {

class QtUiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }

    // Plays the user on the next modal window once it is up.
    static void WhenModal(std::function<void(QWidget*)> act) {
        auto* timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                timer->stop();
                timer->deleteLater();
                act(w);
            }
        });
        timer->start(10);
    }
};

TEST_F(QtUiTest, MessageBoxesShowTheirCaptionTextAndIcon) {
    TQtUi ui;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle(), text = box->text(), icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    ui.WarningBox("첫줄\r둘째줄", "실행오류");
    EXPECT_EQ(title.toStdString(), "실행오류");
    EXPECT_EQ(text.toStdString(), "첫줄\r둘째줄");
    EXPECT_EQ(icon, QMessageBox::Warning);

    WhenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        title = box->windowTitle(), icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    ui.ShowMessage("보고서를 선택하지 않았습니다!!!");
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_FALSE(title.isEmpty());

    for (const bool yes : {true, false}) {
        WhenModal([yes](QWidget* w) {
            qobject_cast<QMessageBox*>(w)->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        EXPECT_EQ(ui.QuestionBox("같은 이름의 파일이 존재합니다.", "확인"), yes);
    }
}

TEST_F(QtUiTest, SaveDialogTakesTheComponentsSettings) {
    TTempDir dir;
    WriteFile(dir.Path() / "하도급내역_있음.xls", "old"); // an existing file: no question of its own
    TQtUi ui;
    TSaveDialog dlg(ui, "sdlg_hadodata");
    dlg.DefaultExt = "xls";
    dlg.Filter = "하도급내역 Excel 파일|하도급내역_*.xls|하도급내역 Excelx 파일";
    dlg.FileName = (dir.Path() / "하도급내역_공사").string();
    QStringList filters;
    QString proposed, suffix;
    bool confirms = true;
    WhenModal([&](QWidget* w) {
        auto* fd = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(fd, nullptr);
        filters = fd->nameFilters();
        suffix = fd->defaultSuffix();
        confirms = !fd->testOption(QFileDialog::DontConfirmOverwrite);
        proposed = fd->findChild<QLineEdit*>("fileNameEdit")->text();
        fd->selectFile("하도급내역_있음");
        static_cast<QDialog*>(fd)->accept(); // public on QDialog, dispatched to the file dialog
    });
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(filters,
              (QStringList{"하도급내역 Excel 파일 (하도급내역_*.xls)", "하도급내역 Excelx 파일 (*.xls)"}));
    EXPECT_EQ(suffix, "xls");
    EXPECT_FALSE(confirms);
    EXPECT_EQ(proposed.toStdString(), "하도급내역_공사");
    EXPECT_EQ(dlg.FileName, (dir.Path() / "하도급내역_있음.xls").string());

    WhenModal([](QWidget* w) { qobject_cast<QFileDialog*>(w)->reject(); });
    EXPECT_FALSE(dlg.Execute());
}

TEST_F(QtUiTest, OddFiltersBecomeQtNameFilters) {
    EXPECT_EQ(
        TQtUi::QtNameFilters("모든 Microsoft Office Excel 파일|모든 Microsoft Office Excel 파일(*.xls)"),
        QStringList{"모든 Microsoft Office Excel 파일 (*.xls)"});
    // A description that ends with its own patterns shows them once, as Qt reads a list.
    const struct {
        const char* Filter;
        QStringList Shown;
    } cases[] = {
        {"모든 Microsoft Office Excel 파일(*.xls)|*.xls", {"모든 Microsoft Office Excel 파일(*.xls)"}},
        {"JPEG파일 또는 GIF파일만 가능(*.jpg;*.gif)|*.jpg;*.gif",
         {"JPEG파일 또는 GIF파일만 가능(*.jpg *.gif)"}},
        {"그림(*.jpg *.gif)|*.jpg;*.gif", {"그림(*.jpg *.gif)"}},
        // other patterns in the description's parentheses: the filter's own are added
        {"엑셀(2003)|*.xls", {"엑셀(2003) (*.xls)"}},
        {"그림(*.jpg)|*.jpg;*.gif", {"그림(*.jpg) (*.jpg *.gif)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TQtUi::QtNameFilters(c.Filter), c.Shown) << c.Filter;
}

// Counts paint events of a widget.
class TPaintCounter : public QObject {
public:
    int Count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++Count;
        return false;
    }
};

TEST_F(QtUiTest, ProgressWindowRepaintsAtOnceAndDisablesItsOwner) {
    TQtUi ui;
    auto progress = std::make_unique<Tfrm_Progress>(ui);
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frm_Progress" && w->isVisible()) window = w;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ((window->windowFlags() & Qt::WindowType_Mask), Qt::Tool);
    EXPECT_EQ(window->size(), QSize(442, 82));
    EXPECT_FALSE(ui.JobForm()->isEnabled());

    progress->SetCaption("토목공사내역 데이타 엑셀 내보내기.");
    EXPECT_EQ(window->windowTitle().toStdString(), "토목공사내역 데이타 엑셀 내보내기.");

    auto* message = window->findChild<QLineEdit*>("edt_Message");
    auto* gauge = window->findChild<QWidget*>("gg_Main");
    ASSERT_NE(message, nullptr);
    ASSERT_NE(gauge, nullptr);
    TPaintCounter messagePaints, gaugePaints;
    message->installEventFilter(&messagePaints);
    gauge->installEventFilter(&gaugePaints);

    progress->edt_Message.SetText("Excel포맷으로 변환하는 중.");
    EXPECT_EQ(message->text().toStdString(), "Excel포맷으로 변환하는 중.");
    EXPECT_GE(messagePaints.Count, 1); // painted before the job goes on, without an event loop

    progress->gg_Main.SetMaxValue(4);
    progress->gg_Main.AddProgress(2);
    EXPECT_GE(gaugePaints.Count, 1);
    const QImage half = gauge->grab().toImage();
    EXPECT_EQ(half.pixelColor(half.width() / 4, 3), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(half.pixelColor(half.width() * 3 / 4, 3), QColor(Qt::white));
    progress->gg_Main.AddProgress(10); // beyond the maximum: full
    const QImage full = gauge->grab().toImage();
    EXPECT_EQ(full.pixelColor(full.width() - 3, 3), QColor(0xC0, 0xC0, 0xC0));

    progress.reset(); // closing, also when the job ends on an error, gives the form back
    EXPECT_TRUE(ui.JobForm()->isEnabled());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "frm_Progress" && w->isVisible());
}

TEST_F(QtUiTest, TheApplicationObjectIsStartedOnce) {
    QApplication& a = EnsureQtApplication();
    EXPECT_EQ(&a, &EnsureQtApplication());
    EXPECT_TRUE(QtApplicationStarted());
}

} // namespace
