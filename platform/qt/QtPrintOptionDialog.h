// TQtPrintOptionDialog: the print-option form shown as a modal Qt dialog: the printer list,
// the page-range frame with its two radio buttons and the from and to edits, the copies frame
// with its spin box, the reset, OK and Cancel buttons and the status line under a rule. Every
// change the user makes goes to the form first; the dialog closes once the form has a modal
// result.
#pragma once

#include "platform/report/RpForm.h"

#include <functional>
#include <memory>
#include <string>

class TRpPrintOptionForm;
class QDialog;
class QWidget;

class TQtPrintOptionDialog : public TRpFormWindow {
public:
    TQtPrintOptionDialog(TRpPrintOptionForm& form, QWidget* parent,
                         std::function<void(const std::string&)> reportError);
    ~TQtPrintOptionDialog() override;

    // Shows the form and runs the dialog until it closes; returns the form's modal result.
    TRpModalResult Execute();

    void Refresh() override;
    void Close() override;
    void ProcessMessages() override;

    QDialog* Widget() const;

    class TWidget;

private:
    TRpPrintOptionForm& FForm;
    std::unique_ptr<TWidget> FWidget;
};
