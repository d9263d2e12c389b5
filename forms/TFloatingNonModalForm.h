#pragma once
// A tool window that floats over the main window: made once, then shown and hidden.
#include "forms/TFormEx.h"

#include <functional>

class TFloatingNonModalForm : public TFormEx
{
public:
    // Places a form centred over the main window, its bottom raised by n status-bar
    // heights; connected to the main window at start-up.
    using PlaceAtBottom = std::function<void(QWidget *form, int32_t n)>;
    static void SetPlaceAtBottom(PlaceAtBottom place);

    explicit TFloatingNonModalForm(QWidget *owner = nullptr);

    uint8_t PlacementNumber() const { return placementNumber_; }
    void SetPlacementNumber(uint8_t n) { placementNumber_ = n; }

    // Nothing while visible; the first call places the form; then shows it when asked.
    void ShowFloating(bool show);

private:
    uint8_t placementNumber_ = 0;
    bool placed_ = false;
};
