/*
 * Builds and owns a band's controls and keeps their drawing order. Every Add*, Create* and Copy*
 * call builds a control through Make (or copies one) and hands it to Adopt, which stores ownership
 * in FOwned and a plain pointer in FOrder; the two lists always hold the same controls. Add*
 * controls are design controls, while Create* and CopyShape mark theirs as run-time so
 * RemoveRuntimeControls can drop them before the next generation. SendToBack and BringToFront
 * reorder only FOrder, which is what Controls() and FindControl walk.
 */
#include "platform/report/RpBand.h"

#include "platform/report/RpReport.h"

#include <algorithm>

TRpBand::TRpBand(TRpReport& report, std::string name, TRpBandType type, double height)
    : Name(std::move(name)), BandType(type), Height(height), FReport(&report) {}

// Marks the control, then records it twice: FOrder appends it, so a new control draws over all
// earlier ones, and FOwned keeps it alive. The reference is taken before the move, because the
// unique_ptr is empty afterwards.
template <class T> T& TRpBand::Adopt(std::unique_ptr<T> control, bool runtime) {
    T& ref = *control;
    ref.FRuntime = runtime;
    FOrder.push_back(&ref);
    FOwned.push_back(std::move(control));
    return ref;
}

namespace {
// Creates a control bound to the band and sets its name and bounds.
template <class T>
std::unique_ptr<T> Make(TRpBand& band, std::string name, double l, double t, double w, double h) {
    auto control = std::make_unique<T>(band);
    control->Name = std::move(name);
    control->SetBounds(l, t, w, h);
    return control;
}
} // namespace

TRpLabel& TRpBand::AddLabel(std::string name, double left, double top, double width, double height,
                            std::string caption) {
    auto label = Make<TRpLabel>(*this, std::move(name), left, top, width, height);
    label->Caption = std::move(caption);
    return Adopt(std::move(label), false);
}

TRpSystemLabel& TRpBand::AddPageNumber(std::string name, double left, double top, double width, double height,
                                       std::string prefix) {
    auto label = Make<TRpSystemLabel>(*this, std::move(name), left, top, width, height);
    label->Prefix = std::move(prefix);
    return Adopt(std::move(label), false);
}

TRpMemo& TRpBand::AddMemo(std::string name, double left, double top, double width, double height) {
    return Adopt(Make<TRpMemo>(*this, std::move(name), left, top, width, height), false);
}

TRpRichText& TRpBand::AddRichText(std::string name, double left, double top, double width, double height) {
    return Adopt(Make<TRpRichText>(*this, std::move(name), left, top, width, height), false);
}

TRpShape& TRpBand::AddShape(std::string name, TRpShapeKind kind, double left, double top, double width,
                            double height) {
    auto shape = Make<TRpShape>(*this, std::move(name), left, top, width, height);
    shape->Shape = kind;
    return Adopt(std::move(shape), false);
}

TRpImage& TRpBand::AddImage(std::string name, double left, double top, double width, double height) {
    return Adopt(Make<TRpImage>(*this, std::move(name), left, top, width, height), false);
}

// Run-time controls get no name, so LabelOf reports them by the band's name.
TRpLabel& TRpBand::CreateLabel(double left, double top, double width, double height, std::string caption) {
    auto label = Make<TRpLabel>(*this, {}, left, top, width, height);
    label->Caption = std::move(caption);
    return Adopt(std::move(label), true);
}

TRpShape& TRpBand::CreateShape(TRpShapeKind kind, double left, double top, double width, double height) {
    auto shape = Make<TRpShape>(*this, {}, left, top, width, height);
    shape->Shape = kind;
    return Adopt(std::move(shape), true);
}

TRpShape& TRpBand::CopyShape(const TRpShape& design) {
    auto shape = std::make_unique<TRpShape>(*this);
    shape->Assign(design);
    return Adopt(std::move(shape), true);
}

void TRpBand::RemoveRuntimeControls() {
    // FOrder must be pruned first: erasing from FOwned destroys the controls, and FOrder's check
    // would then read freed objects.
    std::erase_if(FOrder, [](TRpControl* c) { return c->IsRuntime(); });
    std::erase_if(FOwned, [](const std::unique_ptr<TRpControl>& c) { return c->IsRuntime(); });
}

void TRpBand::SendToBack(TRpControl& control) {
    auto it = std::find(FOrder.begin(), FOrder.end(), &control);
    // Moves the control to the start, drawn first. For A,B,C, SendToBack(C) gives C,A,B; a control
    // not in this band leaves the order unchanged.
    if (it != FOrder.end()) std::rotate(FOrder.begin(), it, it + 1);
}

void TRpBand::BringToFront(TRpControl& control) {
    auto it = std::find(FOrder.begin(), FOrder.end(), &control);
    // Moves the control to the end, drawn last. For A,B,C, BringToFront(A) gives B,C,A.
    if (it != FOrder.end()) std::rotate(it, it + 1, FOrder.end());
}

// Returns the earliest control in drawing order with that name, or null if none has it.
TRpControl* TRpBand::FindControl(std::string_view name) const {
    for (TRpControl* c : FOrder)
        if (c->Name == name) return c;
    return nullptr;
}
