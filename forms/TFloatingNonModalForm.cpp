#include "forms/TFloatingNonModalForm.h"

namespace {

TFloatingNonModalForm::PlaceAtBottom &Placer()
{
    static TFloatingNonModalForm::PlaceAtBottom place;
    return place;
}

} // namespace

void TFloatingNonModalForm::SetPlaceAtBottom(PlaceAtBottom place)
{
    Placer() = std::move(place);
}

TFloatingNonModalForm::TFloatingNonModalForm(QWidget *owner) : TFormEx(owner)
{
    setWindowFlag(Qt::Tool);
}

void TFloatingNonModalForm::ShowFloating(bool show)
{
    if (isVisible())
        return;
    if (!placed_) {
        if (Placer())
            Placer()(this, placementNumber_);
        placed_ = true;
    }
    if (show)
        this->show();
}
