/*
 * Paints one language entry from left to right: background, optional spelling glyph, name and
 * optional separator. The horizontal position moves on only when a glyph was really drawn, so
 * names without one start further left. Whether a glyph is wanted is asked through a service slot
 * that falls back to an object knowing no checker.
 */
#include "foundation/languages/LanguageItemDrawing.h"

#include "foundation/languages/TLangManager.h"
#include "foundation/pictures/SmallGlyphs.h"
#include "platform/ServiceSlotListing.h"
#include "platform/fonts/FontHandle.h"

#include <QImage>

namespace {

constexpr int32_t kItemPadding = 3; // pixels before the glyph and before the name
constexpr int32_t kSeparatorRise = 3;

// Defined before the slot that refers to it, since objects in one source file are initialised in
// order of definition.
SpellCheckerPresence noChecker;
ServiceSlot<SpellCheckerPresence> slot =
    ServiceSlot<SpellCheckerPresence>::Optional("spell checker presence", noChecker);

} // namespace

ServiceSlot<SpellCheckerPresence> &SpellCheckerPresenceSlot()
{
    return slot;
}
QM_LIST_SLOT(SpellCheckerPresenceSlot)

void DrawLanguageItem(int32_t lcid, platform::DeviceContext &dc, bool separatorBelow,
                      const platform::PixelRect &rect, const LanguageItemColors &colors,
                      const QImage &glyphStrip)
{
    dc.FillRect(rect, colors.brush);
    int32_t x = rect.left + kItemPadding;
    if (slot.Get().HasChecker(lcid)) {
        const QImage glyph = GetSmallGlyphBitmap(glyphStrip, kSpellingGlyph, colors.brush);
        if (!glyph.isNull()) {
            // Centred vertically: a glyph 10 high in an item 20 high starts 5 below the top.
            dc.BitBlt(x, rect.top + (rect.Height() - glyph.height()) / 2, glyph.width(),
                      glyph.height(), glyph, 0, 0, platform::BlitMode::Copy);
            x += glyph.width() + kItemPadding;
        }
    }
    if (const platform::FontHandle *font = dc.SelectedFont()) {
        dc.SetTextColor(colors.font);
        // Keeps the text from painting its own background box over the item's brush.
        dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
        dc.TextOut(x, rect.top + (rect.Height() - font->Metrics().height) / 2,
                   GetLanguageName(lcid));
    }
    if (separatorBelow) {
        // With a bottom of 20 the line fills row 17, and the last row, 19, is then repainted in
        // the background colour.
        dc.FillRect(
            {rect.left, rect.bottom - kSeparatorRise, rect.right, rect.bottom - kSeparatorRise + 1},
            colors.font);
        dc.FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, colors.brush);
    }
}
