/*
 * Runs Qt's colour dialog around the custom colours held in the options. The stored bytes are
 * loaded into Qt's program-wide slots before the dialog opens, and the slots that changed are
 * written back after it closes. The caller gets the chosen colour or nothing.
 */
#include "forms/ColorDialog.h"

#include "forms/GuiPalette.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/SystemColors.h"

#include <QColorDialog>

namespace {

constexpr int32_t kBytesPerColor = 4;
constexpr uint32_t kNoCustomColor = 0xFFFFFFFF; // never stored: all bytes 0xFF

using CustomColorBytes = std::array<uint8_t, 64>;

// The lowest byte comes first: bytes 11 22 33 00 in hex give 0x00332211. The loop runs from the
// highest byte down to build that.
uint32_t StoredColor(const CustomColorBytes &bytes, int32_t slot)
{
    uint32_t color = 0;
    for (int32_t b = kBytesPerColor - 1; b >= 0; --b)
        color = color << 8 | bytes[size_t(slot * kBytesPerColor + b)];
    return color;
}

void StoreColor(CustomColorBytes &bytes, int32_t slot, uint32_t color)
{
    for (int32_t b = 0; b < kBytesPerColor; ++b)
        bytes[size_t(slot * kBytesPerColor + b)] = uint8_t(color >> (8 * b));
}

// An empty slot shows white, as the dialog's own slots start.
QColor ShownColor(const CustomColorBytes &bytes, int32_t slot)
{
    const uint32_t color = StoredColor(bytes, slot);
    return color == kNoCustomColor ? QColor(Qt::white) : QColorFromRef(color);
}

// The dialog's slots are program-wide in Qt: they take the stored colours, and a slot the
// user left alone stays unstored.
void LoadCustomColors(const CustomColorBytes &bytes)
{
    for (int32_t slot = 0; slot < QColorDialog::customCount(); ++slot)
        QColorDialog::setCustomColor(slot, ShownColor(bytes, slot));
}

void KeepCustomColors(CustomColorBytes &bytes)
{
    for (int32_t slot = 0; slot < QColorDialog::customCount(); ++slot)
        if (QColorDialog::customColor(slot) != ShownColor(bytes, slot))
            StoreColor(bytes, slot, platform::ColorRefOf(QColorDialog::customColor(slot)));
}

} // namespace

std::optional<uint32_t> RunColorDialog(uint32_t color, QWidget *owner)
{
    // A reference into the options, so KeepCustomColors changes them directly.
    CustomColorBytes &stored = GetOptionsHolder().ColorScheme.CustomColors;
    LoadCustomColors(stored);
    QColorDialog dialog(QColorFromRef(color), owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // Must stand before the early return, or a cancel would drop the custom colours.
    KeepCustomColors(stored);
    if (!chosen)
        return std::nullopt;
    return platform::ColorRefOf(dialog.selectedColor());
}
