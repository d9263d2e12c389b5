/*
 * Shows the chosen colour in a combo box field and drops the shared colour palette down from it.
 * PreparePopup arranges the palette anew, and OnArrange then fixes the pop-up to the palette's
 * size. A choice reaches Chosen, which hides the pop-up, tells the owner and repaints. The
 * palette's own fields are the only state: PaintField reads the current colour and the special
 * colours from there.
 */
#include "forms/TColorPalComboBox.h"

#include "forms/GuiPalette.h"
#include "forms/TColorPal.h"

#include <QApplication>
#include <QPainter>

namespace {

// The swatch leaves a pixel of the field around it and stops short of its right edge;
// a special colour's caption follows its square swatch after a gap.
constexpr int kSwatchInset = 1;
constexpr int kSwatchRightGap = 2;
constexpr int kCaptionGap = 7;

} // namespace

TColorPalForm::TColorPalForm(QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), palette_(new TColorPal(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    palette_->OnArrange = [this] { setFixedSize(palette_->size()); };
    palette_->OnDialogClosed = [this] { DialogClosed(); };
}

void TColorPalForm::DialogClosed()
{
    QWidget *back = OwnerWindow != nullptr ? OwnerWindow : QApplication::activeWindow();
    if (back != nullptr)
        back->setFocus();
}

TColorPalComboBox::TColorPalComboBox(QWidget *owner)
    : ColorPopupComboBox(owner), form_(new TColorPalForm(this))
{
    SetPopup(form_);
    form_->OwnerWindow = owner;
    Palette()->OwnerCombo = this;
    Palette()->OnChange = [this] { Chosen(); };
}

TColorPal *TColorPalComboBox::Palette() const
{
    return form_->Palette();
}

void TColorPalComboBox::Chosen()
{
    form_->hide();
    if (OnChange)
        OnChange();
    update();
}

void TColorPalComboBox::PreparePopup()
{
    Palette()->Arrange();
}

// A normal colour fills the field as a framed bar; a special colour shows its square
// swatch and its caption.
void TColorPalComboBox::PaintField(QPainter &painter, const QRect &field)
{
    const TColorPal &pal = *Palette();
    painter.fillRect(field, palette().color(QPalette::Base));
    int32_t special = -1;
    // Counts down so that the lowest matching index wins: when special colours 0 and 1 both equal
    // the current colour, 0 is shown.
    for (int32_t i = TColorPalLayout::kSpecialCount - 1; i >= 0; --i)
        if (pal.ShowSpecial[size_t(i)] && pal.SpecialColor[size_t(i)] == pal.CurrentColor)
            special = i;
    if (special < 0 && pal.CurrentColor == kNoColor)
        return;
    QRect swatch = field.adjusted(kSwatchInset, kSwatchInset, 0, -kSwatchInset);
    // Right edges are inclusive, hence the -1 for a square. In a field 20 high starting at 0, a
    // special swatch spans 1 to 18 and its caption starts at 18 + 1 + 7 = 26.
    swatch.setRight(special < 0 ? field.right() - kSwatchRightGap
                                : swatch.left() + swatch.height() - 1);
    const uint32_t fill = special < 0 ? pal.CurrentColor : pal.SpecialSwatch[size_t(special)];
    if (fill != kNoSwatch) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.setBrush(QColorFromRef(fill));
        // A one-pixel pen draws past the rectangle's right and bottom, so both shrink by one.
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
    if (special >= 0) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(field.adjusted(swatch.width() + kSwatchInset + kCaptionGap, 0, 0, 0),
                         Qt::AlignVCenter | Qt::AlignLeft, pal.SpecialCaption[size_t(special)]);
    }
}
