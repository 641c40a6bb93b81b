#include "platform/qt/QtUi.h"

#include "platform/FileDialog.h"
#include "platform/qt/QtApp.h"
#include "platform/qt/QtFileDialog.h"
#include "platform/qt/QtProgressWindow.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QWidget>

TQtUi::TQtUi() {
    EnsureQtApplication();
    FJobForm = std::make_unique<QWidget>();
    FJobForm->setObjectName("frm_Excel");
    FJobForm->move(0, -1000);
}

TQtUi::~TQtUi() = default;

namespace {

// Room a window manager's title bar takes beside the caption: the window's icon and up to three
// buttons, with their margins.
constexpr int TitleBarButtonsWidth = 150;

// Qt sizes a message box by its text and leaves the caption only the room of its own title bar
// style; a window manager's title bar is larger, with bold type and its buttons, and cuts a
// caption that does not fit ("Morvane" over a short text became "..."). A spacer across the
// box's grid keeps the box as wide as such a title bar needs.
void WidenForCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 1.25);
    else
        font.setPixelSize(font.pixelSize() * 5 / 4);
    const QMargins margins = grid->contentsMargins();
    const int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + TitleBarButtonsWidth -
                      margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// Shows a message box over the progress window when one is up, and returns the button taken.
int ExecuteMessageBox(QMessageBox::Icon icon, const std::string& caption, const std::string& text,
                      QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, QtText(caption), QtText(text), buttons, OpenProgressWindow());
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    WidenForCaption(box);
    return box.exec();
}

} // namespace

void TQtUi::ShowMessageBox(TMessageKind kind, const std::string& caption, const std::string& text) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (kind) {
    case TMessageKind::Error:
        icon = QMessageBox::Critical;
        break;
    case TMessageKind::Warning:
        icon = QMessageBox::Warning;
        break;
    case TMessageKind::Information:
        icon = QMessageBox::Information;
        break;
    case TMessageKind::Question:
        icon = QMessageBox::Question;
        break;
    case TMessageKind::Plain:
        icon = QMessageBox::NoIcon;
        break;
    }
    ExecuteMessageBox(icon, caption, text, QMessageBox::Ok, QMessageBox::NoButton);
}

bool TQtUi::AskQuestion(const std::string& caption, const std::string& text) {
    return ExecuteMessageBox(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::Yes) == QMessageBox::Yes;
}

QStringList TQtUi::QtNameFilters(const std::string& filter) {
    QStringList filters;
    for (const TFilterEntry& e : ParseDialogFilter(filter)) {
        QStringList patterns;
        for (const std::string& p : e.Patterns)
            patterns << QtText(p);
        const QString description = QtText(e.Description);
        // A description that already ends with its own patterns in parentheses shows them once.
        // Qt reads the patterns of a filter from its last parentheses, separated by blanks, so
        // a list written with ";" is written with blanks.
        const qsizetype open = description.lastIndexOf('(');
        if (open >= 0 && description.endsWith(')')) {
            const QString listed = description.mid(open + 1, description.size() - open - 2);
            const QStringList own = listed.split(QRegularExpression("[;\\s]+"), Qt::SkipEmptyParts);
            if (own == patterns) {
                filters << description.left(open + 1) + patterns.join(' ') + ")";
                continue;
            }
        }
        filters << description + " (" + patterns.join(' ') + ")";
    }
    return filters;
}

bool TQtUi::ExecuteFileDialog(TFileDialog& dialog) {
    TQtFileDialog window(dialog, OpenProgressWindow());
    return window.Run(dialog);
}

std::unique_ptr<TProgressView> TQtUi::OpenProgress() {
    return std::make_unique<TQtProgressWindow>(FJobForm.get());
}
