#pragma once
// Language list items as the language boxes draw them: the spelling glyph where a spell
// checker exists for the language, then the language's name, and under the last entry of
// the history a line that parts it from the other languages.
#include "foundation/pictures/SharedGlyphStrip.h"
#include "platform/DeviceContext.h"
#include "platform/ServiceSlot.h"

#include <cstdint>

// Whether the spell-check manager has a checker for a language. Optional: the null
// object knows no checker, so no item shows the glyph.
class SpellCheckerPresence
{
public:
    virtual ~SpellCheckerPresence() = default;
    virtual bool HasChecker(int32_t) const { return false; }
};

ServiceSlot<SpellCheckerPresence> &SpellCheckerPresenceSlot();

// The item's brush (its background) and font colour, 0x00BBGGRR.
struct LanguageItemColors
{
    platform::ColorRef brush = 0xFFFFFF;
    platform::ColorRef font = 0;
};

// The shared glyph strip's spelling glyph.
constexpr int32_t kSpellingGlyph = 13;

// Draws with the font selected into dc, the spelling glyph cut from glyphStrip.
void DrawLanguageItem(int32_t lcid, platform::DeviceContext &dc, bool separatorBelow,
                      const platform::PixelRect &rect, const LanguageItemColors &colors,
                      const QImage &glyphStrip = SharedGlyphStrip());
