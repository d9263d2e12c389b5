/*
 * Shows a tool window on request and has it placed once, by a placer that can be installed from
 * outside.
 */
#include "forms/TFloatingNonModalForm.h"

#include "platform/ServiceSlotListing.h"

namespace {

class LeftInPlace : public FloatingFormPlacer
{
public:
    void PlaceAtBottom(QWidget &, int32_t) override {}
};

LeftInPlace leftInPlace;
ServiceSlot<FloatingFormPlacer> placerSlot =
    ServiceSlot<FloatingFormPlacer>::Optional("floating form placer", leftInPlace);

} // namespace

ServiceSlot<FloatingFormPlacer> &FloatingFormPlacerSlot()
{
    return placerSlot;
}
QM_LIST_SLOT(FloatingFormPlacerSlot)

TFloatingNonModalForm::TFloatingNonModalForm(QWidget *owner) : TFormEx(owner)
{
    setWindowFlag(Qt::Tool);
}

void TFloatingNonModalForm::ShowFloating(bool show)
{
    if (isVisible())
        return;
    if (!placed_) {
        // Placed even when show is false, and only once, so a later position is kept. The
        // placement number must be set before this first call.
        placerSlot.Get().PlaceAtBottom(*this, placementNumber_);
        placed_ = true;
    }
    if (show)
        this->show();
}
