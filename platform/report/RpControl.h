// TRpControl: what every printable control of a band has: a name, a box in the form's unit
// relative to the band's top left corner, and visibility. A control whose width or height is
// 0 prints nothing, as if invisible (a rule needs only its length).
#pragma once

#include <string>

class TRpBand;

class TRpControl {
public:
    virtual ~TRpControl() = default;
    TRpControl(const TRpControl&) = delete;
    TRpControl& operator=(const TRpControl&) = delete;

    std::string Name;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;

    void SetBounds(double left, double top, double width, double height) {
        Left = left, Top = top, Width = width, Height = height;
    }
    virtual bool Shown() const { return Visible && Width > 0 && Height > 0; }
    TRpBand& Band() const { return *FBand; }
    // Created by a handler during generation; removed before the next generation.
    bool IsRuntime() const { return FRuntime; }

protected:
    explicit TRpControl(TRpBand& band) : FBand(&band) {}

private:
    friend class TRpBand;
    TRpBand* FBand;
    bool FRuntime = false;
};
