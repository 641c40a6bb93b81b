/*
 * Shows a report preview form in a Qt main window: a toolbar built from the form's button parts, a
 * scrolling page view in the middle and a status bar of fixed-width panels. Clicks, keys and close
 * requests go to the form through RunGuarded, which turns an exception into a call of the error
 * callback rather than letting it leave a Qt event handler. Refresh copies the form's caption,
 * button texts and states, panel texts and scroll state into the widgets, and the page view paints
 * the current page of the form's preview control. TQtPreviewWindow owns the widget and shows it
 * when constructed.
 */
#include "platform/qt/QtPreviewWindow.h"

#include "platform/qt/QtFormParts.h"
#include "platform/report/RpPreviewForm.h"
#include "platform/report/qt/RpQtRender.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <exception>

// A std::exception reports its what() text, anything else "Unknown error"; with an empty callback
// the error is dropped.
void RunGuarded(const std::function<void(const std::string&)>& reportError,
                const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        if (reportError) reportError(e.what());
    } catch (...) {
        if (reportError) reportError("Unknown error");
    }
}

// The page of the preview control, drawn on grey at the control's zoom; the scroll bars are
// the control's. Keys go on to the window.
class TQtPreviewWindow::TPageView : public QAbstractScrollArea {
public:
    // Strong focus lets the view take the focus when the window opens, so keys arrive there first
    // and are passed on to the window.
    explicit TPageView(TRpPreviewForm& form) : FForm(form) {
        setObjectName("RpPreview_Main");
        setFocusPolicy(Qt::StrongFocus);
        // Both scroll bars track while dragged.
        horizontalScrollBar()->setTracking(true);
        verticalScrollBar()->setTracking(true);
    }

    // While the control's ranges and positions are copied, FSyncing is set: setValue triggers
    // scrollContentsBy, which would otherwise send the same position straight back to the control.
    void Sync() {
        TRpPreview& control = FForm.PreviewControl();
        FSyncing = true;
        horizontalScrollBar()->setRange(0, control.HorzScrollBar.Range);
        horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
        horizontalScrollBar()->setValue(control.HorzScrollBar.Position);
        verticalScrollBar()->setRange(0, control.VertScrollBar.Range);
        verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
        verticalScrollBar()->setValue(control.VertScrollBar.Position);
        FSyncing = false;
        viewport()->update();
    }

protected:
    // The control learns the new viewport size before Sync copies its ranges and positions back
    // into the scroll bars.
    void resizeEvent(QResizeEvent* e) override {
        QAbstractScrollArea::resizeEvent(e);
        FForm.PreviewControl().SetViewportSize(viewport()->width(), viewport()->height());
        Sync();
    }
    // The deltas are ignored; the bars' current values go to the control as an absolute position.
    void scrollContentsBy(int, int) override {
        if (!FSyncing)
            FForm.PreviewControl().ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
        viewport()->update();
    }
    // Ignored keys go on to the main window, whose keyPressEvent hands them to the form.
    void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), QColor(128, 128, 128));
        const TRpPreview& control = FForm.PreviewControl();
        const TRpPrinter* printer = control.RpPrinter();
        // Without a printer, or with a page number past the last page, only the grey background is
        // drawn.
        if (!printer || control.PageNumber() > printer->PageCount()) return;
        const int width = control.PagePixelWidth(), height = control.PagePixelHeight();
        // A page narrower than the viewport is centred: width 600 in a 1000-pixel viewport gives x
        // 200; a wider page is shifted left by the scroll position.
        const int x =
            width < viewport()->width() ? (viewport()->width() - width) / 2 : -control.HorzScrollBar.Position;
        const int y = height < viewport()->height() ? (viewport()->height() - height) / 2
                                                    : -control.VertScrollBar.Position;
        painter.fillRect(QRect(x, y, width, height), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The scale is Zoom / 100 * 96 / 72, so zoom 150 gives 2.0 pixels per page unit.
        TRpPagePainter(painter, printer->Document())
            .Paint(printer->Document().Page(control.PageNumber()), control.Zoom() / 100.0 * 96.0 / 72.0,
                   QPointF(x, y));
    }

private:
    TRpPreviewForm& FForm;
    bool FSyncing = false;
};

class TQtPreviewWindow::TWidget : public QMainWindow {
public:
    TWidget(TRpPreviewForm& form, std::function<void(const std::string&)> reportError)
        : FForm(form), FReportError(std::move(reportError)) {
        setObjectName("frm_Preview");
        setFont(QtFontOf(form.Font));
        FToolBar = addToolBar("ToolBar1");
        FToolBar->setObjectName("ToolBar1");
        FToolBar->setMovable(false);
        FToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        FToolBar->setFont(QtFontOf(form.ToolBarFont));
        // Button i is made for part i and kept in FButtons in the same order, which Refresh relies
        // on; NoFocus keeps the focus on the page view.
        for (TRpButtonPart* part : form.ToolBar) {
            auto* button = new QToolButton(FToolBar);
            button->setObjectName(QtText(part->Name));
            button->setIcon(QtToolIcon(part->Image));
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setFocusPolicy(Qt::NoFocus);
            FToolBar->addWidget(button);
            // The part pointer is captured, so each button part has to outlive the window.
            QObject::connect(button, &QToolButton::clicked, this, [this, part] {
                RunGuarded(FReportError, [this, part] { FForm.Click(*part); });
            });
            FButtons.push_back(button);
        }
        FView = new TPageView(form);
        setCentralWidget(FView);
        statusBar()->setObjectName("StatusBar");
        statusBar()->setSizeGripEnabled(false);
        for (const TRpStatusPanel& panel : form.StatusBar) {
            auto* label = new QLabel(statusBar());
            label->setFixedWidth(panel.Width);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            statusBar()->addWidget(label);
            FPanels.push_back(label);
        }
        resize(1024, 768);
    }

    void Refresh() {
        setWindowTitle(QtText(FForm.Caption));
        for (std::size_t i = 0; i < FButtons.size(); ++i) {
            FButtons[i]->setText(QtText(FForm.ToolBar[i]->Caption));
            FButtons[i]->setEnabled(FForm.ToolBar[i]->Enabled);
        }
        for (std::size_t i = 0; i < FPanels.size() && i < FForm.StatusBar.size(); ++i)
            FPanels[i]->setText(FForm.StatusBar[i].OwnerDraw ? QString() : QtText(FForm.StatusBar[i].Text));
        FView->Sync();
    }

    TPageView* View() const { return FView; }

protected:
    void closeEvent(QCloseEvent* e) override {
        bool closed = true;
        // If WindowClosed throws, closed stays true and the window closes.
        RunGuarded(FReportError, [&] { closed = FForm.WindowClosed(); });
        if (closed)
            e->accept();
        else
            e->ignore();
    }
    void keyPressEvent(QKeyEvent* e) override {
        const TRpKey key = RpKeyOf(e->key());
        const TRpShiftState shift = RpShiftOf(e->modifiers());
        RunGuarded(FReportError, [&] { FForm.KeyDown(key, shift); });
    }

private:
    TRpPreviewForm& FForm;
    std::function<void(const std::string&)> FReportError;
    QToolBar* FToolBar = nullptr;
    std::vector<QToolButton*> FButtons;
    std::vector<QLabel*> FPanels;
    TPageView* FView = nullptr;
};

// The window is shown at once, maximised when the form asks for it, and the page view takes the
// focus so keys reach the form.
TQtPreviewWindow::TQtPreviewWindow(TRpPreviewForm& form, std::function<void(const std::string&)> reportError)
    : FWidget(std::make_unique<TWidget>(form, std::move(reportError))) {
    FWidget->Refresh();
    if (form.Maximized)
        FWidget->showMaximized();
    else
        FWidget->show();
    FWidget->View()->setFocus();
}

// Defaulted here, where TWidget is a complete type, so the unique_ptr can delete it.
TQtPreviewWindow::~TQtPreviewWindow() = default;

void TQtPreviewWindow::Refresh() {
    FWidget->Refresh();
}

// Closing goes through closeEvent, so the form can still refuse.
void TQtPreviewWindow::Close() {
    FWidget->close();
}

// Handles the events already pending and returns without waiting for more.
void TQtPreviewWindow::ProcessMessages() {
    QCoreApplication::processEvents();
}

QMainWindow* TQtPreviewWindow::Widget() const {
    return FWidget.get();
}
