// Creates the front end a run uses (see platform/FrontEndChoice.h): the Qt front end, or the
// batch front end configured from the environment; and, for either, the report front end
// (previews and printing, and Qt's text measuring). Everything Qt lives in the Qt module (see
// QtSide.h): the Qt front end loads it at start, a batch run the first time a report or a
// picture needs it.
#pragma once

#include "platform/UiPort.h"
#include "platform/picture/RgbaImage.h"

#include <cstdint>
#include <memory>
#include <span>

class TRpFrontEnd;

// None when Qt was asked for (MORVANE_UI=qt) and no display can be opened. Throws
// std::runtime_error when the Qt front end is chosen and the Qt module cannot be loaded.
std::unique_ptr<TUiPort> CreateFrontEnd();

// Installs the report front end of a run's UI port for as long as it lives, with Qt's text
// measurer: the Qt previews and printers, or for a batch UI port the batch contract for
// reports (PDF files and transcript lines; an offscreen GUI application, no display needed),
// installed when the first report asks for it.
class TReportFrontEndInstall {
public:
    explicit TReportFrontEndInstall(TUiPort& ui);
    ~TReportFrontEndInstall();
    TReportFrontEndInstall(const TReportFrontEndInstall&) = delete;
    TReportFrontEndInstall& operator=(const TReportFrontEndInstall&) = delete;

private:
    void Install();

    TUiPort& FUi;
    std::unique_ptr<TRpFrontEnd> FFrontEnd;
    TRpFrontEnd* FPrevious = nullptr;
};

// A picture file's first image decoded by Qt's image reader (loading the Qt module the first
// time); an empty image when Qt cannot read it.
TRgbaImage DecodePictureWithQt(std::span<const std::uint8_t> file);
