// The Qt front end of the UI port: message boxes, save and open dialogs and the progress
// window as real windows. The job form itself is never shown (the program has no visible main
// window); it exists as a hidden widget that the progress window disables while it is open.
#pragma once

#include "platform/UiPort.h"

#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

class TQtUi : public TUiPort {
public:
    TQtUi();
    ~TQtUi() override;

    void ShowMessageBox(TMessageKind kind, const std::string& caption, const std::string& text) override;
    bool AskQuestion(const std::string& caption, const std::string& text) override;
    bool ExecuteFileDialog(TFileDialog& dialog) override;
    std::unique_ptr<TProgressView> OpenProgress() override;
    bool IsBatch() const override { return false; }

    QWidget* JobForm() const { return FJobForm.get(); }

    // A dialog filter as Qt name filters ("description (pattern pattern)").
    static QStringList QtNameFilters(const std::string& filter);

private:
    std::unique_ptr<QWidget> FJobForm;
};
