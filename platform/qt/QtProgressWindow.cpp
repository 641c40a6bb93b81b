#include "platform/qt/QtProgressWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

int GaugePercent(int position, int maximum) {
    if (maximum <= 0) return 0;
    return static_cast<int>(static_cast<long long>(position) * 100 / maximum);
}

// The gauge: a silver bar over the part done with the percentage in the middle.
class TQtGauge : public QWidget {
public:
    explicit TQtGauge(QWidget* parent) : QWidget(parent) { setObjectName("gg_Main"); }

    // True when what the gauge draws changed.
    bool SetValue(int position, int maximum) {
        const int percent = GaugePercent(position, maximum);
        if (percent == FPercent) return false;
        FPercent = percent;
        return true;
    }
    int Percent() const { return FPercent; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect r = rect();
        p.fillRect(r, Qt::white);
        QRect done = r;
        done.setWidth(r.width() * FPercent / 100);
        p.fillRect(done, QColor(0xC0, 0xC0, 0xC0));
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, QString::number(FPercent) + "%");
    }

private:
    int FPercent = 0;
};

namespace {

// The window itself. Only the job closes it: a close asked for from outside (the window
// manager's menu or keys, reaching it while a step lets the window system's events through)
// is refused.
class TQtProgressFrame : public QWidget {
public:
    TQtProgressFrame()
        : QWidget(nullptr,
                  Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        if (e->spontaneous()) e->ignore();
    }
};

// The progress windows open now, the last opened last.
std::vector<QWidget*>& OpenWindows() {
    static std::vector<QWidget*> windows;
    return windows;
}

// Lets the window system's events through, never the user's input: the first exposure of a
// new window comes from the window manager some time after it is shown, and until it has been
// handled a repaint draws nothing, so a job that never returns to the event loop would leave
// the window empty. The user's mouse and key events wait for the next event loop.
void LetWindowSystemEventsThrough() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Gives the window manager a moment to map the new window, so that it shows before the job
// goes on (a job may run a long query before its first step).
void WaitUntilExposed(QWidget& window) {
    constexpr int limitMs = 500;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        LetWindowSystemEventsThrough();
        const QWindow* handle = window.windowHandle();
        if (!handle || handle->isExposed() || waited.elapsed() >= limitMs) return;
        QThread::msleep(5);
    }
}

} // namespace

QWidget* OpenProgressWindow() {
    const std::vector<QWidget*>& windows = OpenWindows();
    return windows.empty() ? nullptr : windows.back();
}

TQtProgressWindow::TQtProgressWindow(QWidget* owner) : FOwner(owner) {
    FWindow = std::make_unique<TQtProgressFrame>();
    FWindow->setObjectName("frm_Progress");
    FWindow->setFixedSize(442, 82);
    FWindow->setCursor(Qt::WaitCursor);
    QFont font("NanumGothicCoding");
    font.setPixelSize(12);
    FWindow->setFont(font);

    auto* panel1 = new QFrame(FWindow.get());
    panel1->setObjectName("Panel1");
    panel1->setGeometry(0, 0, 442, 41);
    panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel1->setLineWidth(2);
    FGauge = new TQtGauge(panel1);
    FGauge->setGeometry(2, 2, 438, 37);

    auto* info = new QFrame(FWindow.get());
    info->setObjectName("pnl_Info");
    info->setGeometry(0, 41, 442, 41);
    FMessage = new QLineEdit(info);
    FMessage->setObjectName("edt_Message");
    FMessage->setGeometry(4, 12, 418, 19);
    FMessage->setReadOnly(true);
    FMessage->setFrame(false);
    FMessage->setFocusPolicy(Qt::NoFocus);
    FMessage->setStyleSheet("QLineEdit { background: palette(window); }");

    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        FWindow->move(area.center() - QPoint(221, 41));
    }
    if (FOwner) FOwner->setEnabled(false);
    FWindow->show();
    OpenWindows().push_back(FWindow.get());
    WaitUntilExposed(*FWindow);
    FWindow->repaint();
}

TQtProgressWindow::~TQtProgressWindow() {
    Close();
}

void TQtProgressWindow::SetCaption(const std::string& caption) {
    if (!FWindow) return;
    FWindow->setWindowTitle(QString::fromStdString(caption));
}

void TQtProgressWindow::SetMessage(const std::string& message) {
    if (!FWindow) return;
    FMessage->setText(QString::fromStdString(message));
    LetWindowSystemEventsThrough();
    FWindow->repaint();
}

void TQtProgressWindow::SetGauge(int position, int maximum) {
    if (!FWindow) return;
    if (!FGauge->SetValue(position, maximum)) return;
    LetWindowSystemEventsThrough();
    FGauge->repaint();
}

void TQtProgressWindow::Close() {
    if (!FWindow) return;
    std::vector<QWidget*>& windows = OpenWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), FWindow.get()), windows.end());
    FWindow->hide();
    FWindow.reset();
    if (FOwner) FOwner->setEnabled(true);
}
