// Creates the front end a run uses (see platform/FrontEndChoice.h): the Qt front end, which
// starts the Qt application object, or the batch front end configured from the environment;
// and, for either, the report front end (previews and printing, and Qt's text measuring).
#pragma once

#include "platform/UiPort.h"

#include <memory>

class TRpFrontEnd;

// None when Qt was asked for (MORVANE_UI=qt) and no display can be opened.
std::unique_ptr<TUiPort> CreateFrontEnd();

// Installs the report front end of a run's UI port for as long as it lives, with Qt's text
// measurer: the Qt previews and printers, or for a batch UI port the batch contract for
// reports (PDF files and transcript lines; an offscreen GUI application, no display needed).
class TReportFrontEndInstall {
public:
    explicit TReportFrontEndInstall(TUiPort& ui);
    ~TReportFrontEndInstall();
    TReportFrontEndInstall(const TReportFrontEndInstall&) = delete;
    TReportFrontEndInstall& operator=(const TReportFrontEndInstall&) = delete;

    TRpFrontEnd& FrontEnd() const { return *FFrontEnd; }

private:
    std::unique_ptr<TRpFrontEnd> FFrontEnd;
    TRpFrontEnd* FPrevious = nullptr;
};
