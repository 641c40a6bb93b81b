// The Qt front end under the offscreen platform: a test plays the user.
#include "platform/qt/QtUi.h"
#include "app/u_frm_Progress.h"
#include "platform/FileDialog.h"
#include "platform/qt/QtApp.h"
#include "tests/testkit/TestKit.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// Fontconfig keeps its caches for the life of the process; the leak checker of the sanitizer
// build is told so here rather than through the environment of every run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace {

class QtUiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Qt's file dialog keeps its state (the list's columns, the folders seen) in the user's
        // settings: the tests start from Qt's defaults and keep their state to themselves.
        static TTempDir config;
        setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    }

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

    // Lets events through until `done` holds (at most a few seconds).
    static bool WaitUntil(const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > 5000) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    // The names a file dialog lists in its folder, sorted, once its file model has read all
    // `filesInFolder` entries of the folder (the model reads folders on a thread of its own).
    static QStringList ListedFiles(QFileDialog* fd, int filesInFolder) {
        auto* files =
            qobject_cast<QFileSystemModel*>(fd->proxyModel() ? fd->proxyModel()->sourceModel() : nullptr);
        auto* view = fd->findChild<QAbstractItemView*>("listView");
        if (!files || !view) return {"no file model or list"};
        const QModelIndex folder = files->index(fd->directory().absolutePath());
        WaitUntil([&] { return files->rowCount(folder) >= filesInFolder; });
        QStringList names;
        const QAbstractItemModel* shown = view->model();
        for (int row = 0; row < shown->rowCount(view->rootIndex()); ++row)
            names << shown->index(row, 0, view->rootIndex()).data().toString();
        names.sort();
        return names;
    }

    static QPushButton* AcceptButton(QFileDialog* fd) {
        auto* buttons = fd->findChild<QDialogButtonBox*>();
        if (!buttons) return nullptr;
        return buttons->button(fd->acceptMode() == QFileDialog::AcceptOpen ? QDialogButtonBox::Open
                                                                           : QDialogButtonBox::Save);
    }

    // The user picks the next entry of the file-type box with the keyboard.
    static void PickNextFilter(QFileDialog* fd) {
        auto* types = fd->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(types, &down);
    }

    // The program's visible progress window.
    static QWidget* ProgressWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frm_Progress" && w->isVisible()) return w;
        return nullptr;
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
    WriteFile(dir.Path() / "입찰내역_다른.xls", "other");
    TQtUi ui;
    TSaveDialog dlg(ui, "sdlg_hadodata");
    dlg.DefaultExt = "xls";
    dlg.Filter = "하도급내역 Excel 파일|하도급내역_*.xls|하도급내역 Excelx 파일";
    dlg.FileName = (dir.Path() / "하도급내역_공사").string();
    QStringList filters, listed, listedByType;
    QString proposed, suffix;
    QSize size;
    int squeezedColumns = -1;
    bool confirms = true;
    WhenModal([&](QWidget* w) {
        auto* fd = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(fd, nullptr);
        filters = fd->nameFilters();
        suffix = fd->defaultSuffix();
        confirms = !fd->testOption(QFileDialog::DontConfirmOverwrite);
        proposed = fd->findChild<QLineEdit*>("fileNameEdit")->text();
        size = fd->size();
        listed = ListedFiles(fd, 2);
        // No size, type or date cut to "...".
        if (auto* details = fd->findChild<QTreeView*>("treeView")) {
            const QAbstractItemView* view = details; // its size hints are public here
            squeezedColumns = 0;
            for (int column = 1; column < details->model()->columnCount(details->rootIndex()); ++column)
                squeezedColumns += details->columnWidth(column) < view->sizeHintForColumn(column);
        }
        PickNextFilter(fd);
        listedByType = ListedFiles(fd, 2);
        fd->findChild<QLineEdit*>("fileNameEdit")->setText("하도급내역_있음"); // typed: focus or not
        static_cast<QDialog*>(fd)->accept(); // public on QDialog, dispatched to the file dialog
    });
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(filters,
              (QStringList{"하도급내역 Excel 파일 (하도급내역_*.xls)", "하도급내역 Excelx 파일 (*.xls)"}));
    EXPECT_EQ(suffix, "xls");
    EXPECT_FALSE(confirms);
    EXPECT_EQ(proposed.toStdString(), "하도급내역_공사");
    // The list's columns (name, size, type, date) need room.
    EXPECT_GE(size.width(), 800);
    EXPECT_GE(size.height(), 500);
    EXPECT_EQ(squeezedColumns, 0);
    EXPECT_EQ(listed, QStringList{"하도급내역_있음.xls"});
    EXPECT_EQ(listedByType, (QStringList{"입찰내역_다른.xls", "하도급내역_있음.xls"}));
    EXPECT_EQ(dlg.FileName, (dir.Path() / "하도급내역_있음.xls").string());

    WhenModal([](QWidget* w) { qobject_cast<QFileDialog*>(w)->reject(); });
    EXPECT_FALSE(dlg.Execute());
}

TEST_F(QtUiTest, BidBillOpenDialogListsTheWorkbooksItsFilterMatches) {
    TTempDir dir;
    const char* matching[] = {"입찰내역_토목공사.xls", "입찰내역_건축공사.XLS", "계약내역_전기공사.xls"};
    const char* others[] = {"하도급내역_토목공사.xls", "입찰내역_메모.txt", "bill.xls",
                            "입찰내역_토목공사.xls.bak"};
    for (const char* name : matching)
        WriteFile(dir.Path() / name, "workbook");
    for (const char* name : others)
        WriteFile(dir.Path() / name, "other");
    const int inFolder = static_cast<int>(std::size(matching) + std::size(others));

    TQtUi ui;
    // As the bid bill import sets up its dialog; the folder stands for the start folder.
    TOpenDialog dlg(ui, "odlg_Bid");
    dlg.Filter = "입찰내역 Excel 파일|입찰내역_*.xls;계약내역_*.xls";
    dlg.FileName = "입찰내역_";
    dlg.InitialDir = dir.Path().string();

    struct TSeen {
        QStringList Listed, ByPattern;
        bool PatternKeptItOpen = false, OpenTakesTypedName = false, OpenTakesOtherName = false;
    } seen;
    auto typeAndPress = [](QFileDialog* fd, const QString& text) {
        fd->findChild<QLineEdit*>("fileNameEdit")->setText(text);
        QPushButton* open = AcceptButton(fd);
        return open && open->isEnabled();
    };
    WhenModal([&](QWidget* w) {
        auto* fd = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(fd, nullptr);
        seen.Listed = ListedFiles(fd, inFolder);
        // A pattern typed as the name lists what it matches, and the dialog stays, with no
        // "file not found" box (closed here should one come up).
        QTimer::singleShot(200, fd, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
        });
        fd->findChild<QLineEdit*>("fileNameEdit")->setText("*.txt");
        static_cast<QDialog*>(fd)->accept();
        seen.PatternKeptItOpen = fd->isVisible() && QApplication::activeModalWidget() == fd;
        seen.ByPattern = ListedFiles(fd, inFolder);
        // Any existing file, listed or not, can be opened with the button.
        seen.OpenTakesOtherName = typeAndPress(fd, "bill.xls");
        seen.OpenTakesTypedName = typeAndPress(fd, "입찰내역_건축공사.XLS");
        if (seen.OpenTakesTypedName)
            AcceptButton(fd)->click();
        else
            fd->reject();
    });
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(seen.Listed,
              (QStringList{"계약내역_전기공사.xls", "입찰내역_건축공사.XLS", "입찰내역_토목공사.xls"}));
    EXPECT_TRUE(seen.PatternKeptItOpen);
    EXPECT_EQ(seen.ByPattern, QStringList{"입찰내역_메모.txt"});
    EXPECT_TRUE(seen.OpenTakesOtherName);
    EXPECT_TRUE(seen.OpenTakesTypedName);
    EXPECT_EQ(dlg.FileName, (dir.Path() / "입찰내역_건축공사.XLS").string());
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
    // What reached the screen, not only what the window would draw: the message in dark type
    // on the window's colour, the bar half full.
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage().scaled(window->size());
    const QRect messageArea(message->mapTo(window, QPoint(0, 0)), message->size());
    int darkPixels = 0;
    for (int y = messageArea.top(); y <= messageArea.bottom(); ++y)
        for (int x = messageArea.left(); x <= messageArea.right(); ++x)
            darkPixels += shown.pixelColor(x, y).lightness() < 96;
    EXPECT_GT(darkPixels, 50);
    const QPoint gaugeAt = gauge->mapTo(window, QPoint(0, 0));
    EXPECT_EQ(shown.pixelColor(gaugeAt + QPoint(gauge->width() / 4, 3)), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(shown.pixelColor(gaugeAt + QPoint(gauge->width() * 3 / 4, 3)), QColor(Qt::white));

    progress->gg_Main.AddProgress(10); // beyond the maximum: full
    const QImage full = gauge->grab().toImage();
    EXPECT_EQ(full.pixelColor(full.width() - 3, 3), QColor(0xC0, 0xC0, 0xC0));

    progress.reset(); // closing, also when the job ends on an error, gives the form back
    EXPECT_TRUE(ui.JobForm()->isEnabled());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "frm_Progress" && w->isVisible());
}

TEST_F(QtUiTest, MessagesAndDialogsStandAboveTheProgressWindow) {
    TQtUi ui;
    auto progress = std::make_unique<Tfrm_Progress>(ui);
    progress->SetCaption("입찰내역 데이타 엑셀 읽어오기.");
    QWidget* window = ProgressWindow();
    ASSERT_NE(window, nullptr);

    // Each window's parent and the window the window manager keeps it above.
    struct TSeen {
        QWidget* Parent = nullptr;
        QWindow* Above = nullptr;
        bool Modal = false;
    };
    std::vector<TSeen> seen;
    auto record = [&seen](QWidget* w) {
        seen.push_back({w->parentWidget(), w->windowHandle() ? w->windowHandle()->transientParent() : nullptr,
                        w->isModal()});
        if (auto* box = qobject_cast<QMessageBox*>(w))
            box->button(box->button(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No)->click();
        else
            qobject_cast<QDialog*>(w)->reject();
    };
    WhenModal(record);
    ui.WarningBox("Excel file을 읽는 도중 에러가 발생했습니다.\r\r2 행의 단가가 올바르지 않습니다.",
                  "Excel 불러오기 오류");
    WhenModal(record);
    EXPECT_FALSE(ui.QuestionBox("같은 이름의 파일이 존재합니다.", "확인"));
    WhenModal(record);
    TOpenDialog dlg(ui, "odlg_Bid");
    EXPECT_FALSE(dlg.Execute());
    ASSERT_EQ(seen.size(), 3u);
    for (const TSeen& s : seen) {
        EXPECT_EQ(s.Parent, window);
        EXPECT_EQ(s.Above, window->windowHandle());
        EXPECT_TRUE(s.Modal);
    }

    progress.reset(); // with no progress window a box stands on its own
    WhenModal(record);
    ui.ShowMessage("완료되었습니다.");
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.back().Parent, nullptr);
}

TEST_F(QtUiTest, MessageBoxesAreWideEnoughForTheirCaption) {
    TQtUi ui;
    // A window manager's title bar: the caption in bold type beside an icon and three buttons.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    for (const char* caption : {"Morvane", "Excel 불러오기 오류"}) {
        int width = 0;
        WhenModal([&width](QWidget* w) {
            width = w->width();
            qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
        });
        ui.PlainBox("끝", caption);
        EXPECT_GE(width, QFontMetrics(titleFont).horizontalAdvance(QString::fromUtf8(caption)) + 4 * 24)
            << caption;
    }
}

TEST_F(QtUiTest, QtsOwnTextsFollowTheDesktopLanguage) {
    TQtUi ui;
    // Run as on a Korean desktop (the test is also run with a Korean locale from the start).
    struct TKoreanDesktop {
        bool Already = QLocale::system().language() == QLocale::Korean;
        TKoreanDesktop() {
            if (!Already) InstallQtTranslations(QLocale(QLocale::Korean, QLocale::SouthKorea));
        }
        ~TKoreanDesktop() {
            if (!Already) InstallQtTranslations(QLocale::system());
        }
    } korean;

    QString yes, no, caption, text;
    WhenModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        yes = box->button(QMessageBox::Yes)->text(), no = box->button(QMessageBox::No)->text();
        caption = box->windowTitle(), text = box->text();
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(ui.QuestionBox("같은 이름의 파일이 존재합니다.", "확인"));
    EXPECT_EQ(yes.toStdString(), "예(&Y)");
    EXPECT_EQ(no.toStdString(), "아니요(&N)");
    EXPECT_EQ(caption.toStdString(), "확인"); // the program's own texts as they are
    EXPECT_EQ(text.toStdString(), "같은 이름의 파일이 존재합니다.");

    QString title, accept, reject;
    WhenModal([&](QWidget* w) {
        auto* fd = qobject_cast<QFileDialog*>(w);
        title = fd->windowTitle(), accept = AcceptButton(fd)->text();
        reject = fd->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text();
        fd->reject();
    });
    TOpenDialog dlg(ui, "odlg_Bid"); // no title of its own: Qt's
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(title.toStdString(), "열기");
    EXPECT_EQ(accept.toStdString(), "열기(&O)");
    EXPECT_EQ(reject.toStdString(), "취소");
}

TEST_F(QtUiTest, TheApplicationObjectIsStartedOnce) {
    QApplication& a = EnsureQtApplication();
    EXPECT_EQ(&a, &EnsureQtApplication());
    EXPECT_TRUE(QtApplicationStarted());
}

} // namespace
