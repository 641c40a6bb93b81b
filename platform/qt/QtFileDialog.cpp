#include "platform/qt/QtFileDialog.h"

#include "platform/FileDialog.h"
#include "platform/ProgramFolders.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include <algorithm>

// Picks the files whose names match one of the patterns, as Qt's own name filters would
// (wildcards, case ignored) but in any script. Folders always stay, so that the user can go
// into them. The order is the file model's own (folders first, sizes by size).
class TQtPatternFilter : public QSortFilterProxyModel {
public:
    explicit TQtPatternFilter(QObject* parent) : QSortFilterProxyModel(parent) {
        setDynamicSortFilter(false);
    }

    void SetPatterns(const QStringList& patterns) {
        FMatchers.clear();
        for (const QString& p : patterns)
            FMatchers.push_back(QRegularExpression::fromWildcard(p, Qt::CaseInsensitive));
        invalidateFilter();
    }

    void sort(int column, Qt::SortOrder order) override { sourceModel()->sort(column, order); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        if (FMatchers.empty()) return true;
        const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex index = files->index(row, 0, parent);
        if (files->isDir(index)) return true;
        const QString name = files->fileName(index);
        return std::any_of(FMatchers.begin(), FMatchers.end(),
                           [&name](const QRegularExpression& m) { return m.match(name).hasMatch(); });
    }

private:
    std::vector<QRegularExpression> FMatchers;
};

namespace {

// A file name typed with wildcards is a pattern to list, unless a file has that very name.
bool IsTypedPattern(const QString& typed, const QDir& folder) {
    if (!typed.contains('*') && !typed.contains('?')) return false;
    return !QFileInfo(folder, typed).exists();
}

} // namespace

TQtFileDialog::TQtFileDialog(const TFileDialog& dialog, QWidget* parent)
    : QFileDialog(parent, QtText(dialog.Title)) {
    setObjectName(QtText(dialog.Name()));
    setOption(QFileDialog::DontUseNativeDialog);
    // The jobs ask about overwriting themselves, after their own name checks.
    setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.Kind() == TFileDialogKind::Save) {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
    } else {
        setAcceptMode(QFileDialog::AcceptOpen);
        setFileMode(dialog.MultiSelect() ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }

    FFilter = new TQtPatternFilter(this);
    setProxyModel(FFilter);
    FNameFilters = TQtUi::QtNameFilters(dialog.Filter);
    for (const TFilterEntry& e : ParseDialogFilter(dialog.Filter)) {
        QStringList patterns;
        for (const std::string& p : e.Patterns)
            patterns << QtText(p);
        FPatterns.push_back(patterns);
    }
    if (!FNameFilters.isEmpty()) setNameFilters(FNameFilters);
    // Qt applies the chosen filter to its file model first, then says which one it was.
    connect(this, &QFileDialog::filterSelected, this, &TQtFileDialog::UseFilter);
    UseFilter(selectedNameFilter());
    if (!dialog.DefaultExt.empty()) setDefaultSuffix(QtText(dialog.DefaultExt));

    const QFileInfo proposed(QtText(dialog.FileName));
    QString dir = QtText(dialog.InitialDir);
    if (dir.isEmpty() && !dialog.FileName.empty() && dialog.FileName.find('/') != std::string::npos)
        dir = proposed.absolutePath();
    if (dir.isEmpty()) dir = QtText(StartDir());
    setDirectory(dir);
    if (!dialog.FileName.empty()) selectFile(proposed.fileName());

    // Qt's own size (about 620 x 410) and column widths squeeze the size, type and date of a
    // file to "...": those columns take what their texts need, the name the rest.
    if (auto* list = findChild<QTreeView*>("treeView")) {
        QHeaderView* columns = list->header();
        columns->setStretchLastSection(false);
        columns->setSectionResizeMode(QHeaderView::ResizeToContents);
        columns->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    QSize size = sizeHint().expandedTo(QSize(880, 540));
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
}

void TQtFileDialog::UseFilter(const QString& filter) {
    const qsizetype index = FNameFilters.indexOf(filter);
    ListFilesMatching(index >= 0 && static_cast<std::size_t>(index) < FPatterns.size() ? FPatterns[index]
                                                                                       : QStringList());
}

void TQtFileDialog::ListFilesMatching(const QStringList& patterns) {
    // The file model lists everything (whatever Qt made of the filter text); ours picks.
    if (auto* files = qobject_cast<QFileSystemModel*>(FFilter->sourceModel())) files->setNameFilters({});
    FFilter->SetPatterns(patterns);
}

void TQtFileDialog::accept() {
    const auto* name = findChild<QLineEdit*>("fileNameEdit");
    const QString typed = name ? name->text().trimmed() : QString();
    if (IsTypedPattern(typed, directory())) {
        ListFilesMatching(typed.split(QRegularExpression("[;\\s]+"), Qt::SkipEmptyParts));
        return;
    }
    QFileDialog::accept();
}

bool TQtFileDialog::Run(TFileDialog& dialog) {
    if (exec() != QDialog::Accepted) return false;
    dialog.Files.clear();
    for (const QString& f : selectedFiles())
        dialog.Files.push_back(dialog.WithDefaultExt(StdText(f)));
    if (dialog.Files.empty()) return false;
    dialog.FileName = dialog.Files.front();
    return true;
}
