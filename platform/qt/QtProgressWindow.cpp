#include "platform/qt/QtProgressWindow.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QWidget>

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

TQtProgressWindow::TQtProgressWindow(QWidget* owner) : FOwner(owner) {
    FWindow = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                                                     Qt::CustomizeWindowHint);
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
    FWindow->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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
    FWindow->repaint();
}

void TQtProgressWindow::SetGauge(int position, int maximum) {
    if (!FWindow) return;
    if (FGauge->SetValue(position, maximum)) FGauge->repaint();
}

void TQtProgressWindow::Close() {
    if (!FWindow) return;
    FWindow->hide();
    FWindow.reset();
    if (FOwner) FOwner->setEnabled(true);
}
