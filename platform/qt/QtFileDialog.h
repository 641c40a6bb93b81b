// The save and open dialogs of the Qt front end: Qt's own (not the desktop's) file dialog, set
// up from a dialog component (filter, default extension, proposed name, title).
//
// Qt lists the files of a filter only when its patterns are written in ASCII letters, digits and
// a few signs; a pattern such as "입찰내역_*.xls" it takes apart at the blanks of the whole
// filter text, and then no file matches. So the dialog's file model lists every file and a
// filter of ours picks the ones the chosen filter's patterns match, in any script. A pattern
// typed as the file name ("*.xls") filters the list in the same way, and any existing file
// typed or picked can be opened with the button as with Enter.
#pragma once

#include <QFileDialog>
#include <QStringList>

#include <vector>

class TFileDialog;
class TQtPatternFilter;

class TQtFileDialog : public QFileDialog {
public:
    // The dialog for a component, a child of `parent` (none: a window of its own), at a size
    // that shows the columns of its file list.
    TQtFileDialog(const TFileDialog& dialog, QWidget* parent);

    // Shows the dialog; on success puts the chosen paths into the component.
    bool Run(TFileDialog& dialog);

    void accept() override;

private:
    // Lists the files of the filter chosen in the file-type box.
    void UseFilter(const QString& filter);
    void ListFilesMatching(const QStringList& patterns);

    QStringList FNameFilters;
    std::vector<QStringList> FPatterns;
    TQtPatternFilter* FFilter = nullptr;
};
