#pragma once
// A tool window that floats over the main window: made once, then shown and hidden.
#include "forms/TFormEx.h"

// Places a form centred over the main window, its bottom raised by n status-bar heights;
// the main window will install one. Optional: the null object leaves the form where the
// window system puts it.
class FloatingFormPlacer
{
public:
    virtual ~FloatingFormPlacer() = default;
    virtual void PlaceAtBottom(QWidget &form, int32_t n) = 0;
};
ServiceSlot<FloatingFormPlacer> &FloatingFormPlacerSlot();

class TFloatingNonModalForm : public TFormEx
{
public:
    explicit TFloatingNonModalForm(QWidget *owner = nullptr);

    uint8_t PlacementNumber() const { return placementNumber_; }
    void SetPlacementNumber(uint8_t n) { placementNumber_ = n; }

    // Nothing while visible; the first call places the form; then shows it when asked.
    void ShowFloating(bool show);

private:
    uint8_t placementNumber_ = 0;
    bool placed_ = false;
};
