#include "platform/qt/QtUi.h"

#include "platform/FileDialog.h"
#include "platform/ProgramFolders.h"
#include "platform/qt/QtApp.h"
#include "platform/qt/QtProgressWindow.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QWidget>

TQtUi::TQtUi() {
    EnsureQtApplication();
    FJobForm = std::make_unique<QWidget>();
    FJobForm->setObjectName("frm_Excel");
    FJobForm->move(0, -1000);
}

TQtUi::~TQtUi() = default;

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
    QMessageBox box(icon, QtText(caption), QtText(text), QMessageBox::Ok);
    box.exec();
}

bool TQtUi::AskQuestion(const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::Question, QtText(caption), QtText(text), QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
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
    QFileDialog dlg(nullptr, QtText(dialog.Title));
    dlg.setObjectName(QtText(dialog.Name()));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    // The jobs ask about overwriting themselves, after their own name checks.
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.Kind() == TFileDialogKind::Save) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
    } else {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(dialog.MultiSelect() ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    const QStringList filters = QtNameFilters(dialog.Filter);
    if (!filters.isEmpty()) dlg.setNameFilters(filters);
    if (!dialog.DefaultExt.empty()) dlg.setDefaultSuffix(QtText(dialog.DefaultExt));

    const QFileInfo proposed(QtText(dialog.FileName));
    QString dir = QtText(dialog.InitialDir);
    if (dir.isEmpty() && !dialog.FileName.empty() && dialog.FileName.find('/') != std::string::npos)
        dir = proposed.absolutePath();
    if (dir.isEmpty()) dir = QtText(StartDir());
    dlg.setDirectory(dir);
    if (!dialog.FileName.empty()) dlg.selectFile(proposed.fileName());

    if (dlg.exec() != QDialog::Accepted) return false;
    dialog.Files.clear();
    for (const QString& f : dlg.selectedFiles())
        dialog.Files.push_back(dialog.WithDefaultExt(StdText(f)));
    if (dialog.Files.empty()) return false;
    dialog.FileName = dialog.Files.front();
    return true;
}

std::unique_ptr<TProgressView> TQtUi::OpenProgress() {
    return std::make_unique<TQtProgressWindow>(FJobForm.get());
}
