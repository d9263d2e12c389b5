#pragma once
// A font made for a description and a size, as the system's font objects are: its text
// metrics, outline metrics, character advances and kerning pairs at that size, and its
// tables. Metrics come from the font's own tables (read with bounds checks), advances
// from Qt at the requested pixel size. Needs a running QGuiApplication; fonts are made
// on the user-interface thread only, as the font database is.
#include "platform/StringTypes.h"
#include "platform/fonts/FontCmap.h"
#include "platform/fonts/FontFaces.h"
#include "platform/fonts/FontTables.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QRawFont;

namespace platform {

enum class FontQuality : uint8_t
{
    Default,
    NonAntialiased,
    Antialiased,
};

// What a LOGFONT says of a font. Sizes are in device pixels.
struct FontDescription
{
    WideString face;
    // Negative: the character height (the em); positive: the cell height (ascent plus
    // descent); 0: kDefaultFontPixelSize.
    int32_t height = 0;
    // The average character width of a horizontally scaled font; 0: natural width.
    int32_t width = 0;
    int32_t weight = 400; // 0 counts as 400
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint8_t charSet = kDefaultCharSet;
    uint8_t pitchAndFamily = 0; // chooses the stand-in of an unknown face
    FontQuality quality = FontQuality::Default;
};

constexpr int32_t kDefaultFontPixelSize = 12;

// TEXTMETRIC values, in pixels. Ascent and descent are the Windows metrics of the font
// (OS/2 usWinAscent, usWinDescent), as text output places the baseline by them.
struct TextMetrics
{
    int32_t height = 0; // ascent + descent
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t internalLeading = 0; // height - em
    int32_t externalLeading = 0;
    int32_t aveCharWidth = 0;
    int32_t maxCharWidth = 0;
    int32_t weight = 0;
    uint16_t firstChar = 0;
    uint16_t lastChar = 0;
    uint16_t defaultChar = 0;
    uint16_t breakChar = 0;
    bool italic = false;
    bool underlined = false;
    bool struckOut = false;
    uint8_t pitchAndFamily = 0; // as in a LOGFONT: kFixedPitch or kVariablePitch | family
    uint8_t charSet = kAnsiCharSet;
};

// The outline metrics the layout takes line heights from, in pixels.
struct OutlineMetrics
{
    int32_t emSquare = 0; // font units to the em
    int32_t macAscent = 0;
    int32_t macDescent = 0; // below the baseline: negative
    int32_t macLineGap = 0;
    int32_t typoAscent = 0;
    int32_t typoDescent = 0; // below the baseline: negative
    int32_t typoLineGap = 0;
    int32_t underlinePosition = 0; // above the baseline: positive
    int32_t underlineThickness = 0;
    int32_t strikeoutPosition = 0;
    int32_t strikeoutSize = 0;
    int32_t italicAngle = 0; // tenths of a degree
};

struct KerningPair
{
    char16_t first = 0;
    char16_t second = 0;
    int32_t amount = 0; // pixels
};

class FontHandle
{
public:
    // Tries the face's candidate families in turn (FaceCandidates) and skips a family
    // whose font cannot be loaded or whose 'head' or 'hhea' table is damaged. nullptr
    // only when no family is left.
    static std::unique_ptr<FontHandle> Create(const FontDescription &description);
    ~FontHandle();
    FontHandle(const FontHandle &) = delete;
    FontHandle &operator=(const FontHandle &) = delete;

    const FontDescription &Description() const;
    const WideString &Family() const;
    // The em in pixels.
    int32_t PixelSize() const;
    // Width / natural average width for a horizontally scaled font, else 1.
    double HorizontalScale() const;

    const TextMetrics &Metrics() const;
    const OutlineMetrics &Outline() const;

    const HeadTable &Head() const;
    const HheaTable &Hhea() const;
    const std::optional<Os2Table> &Os2() const;
    const std::optional<PostTable> &Post() const;
    // nullptr when the font has no readable 'cmap'.
    const FontCmap *Cmap() const;
    // The bytes of a table of the font file, empty when it has none.
    std::string Table(uint32_t tag) const;

    // The glyph of a character in this font; 0 (the missing glyph) when none.
    uint32_t GlyphIndex(char32_t code) const;
    // The font that draws a character: this one when it has a glyph for it (or is a
    // symbol font, or the code is a control or half of a surrogate pair), else the font
    // of the family fontconfig falls back to for it (FallbackFamily) at the same size
    // and style, made on first need; this one again when no installed font has it.
    const FontHandle &FontFor(char32_t code) const;
    // The advance in pixels of the character as FontFor draws it, horizontal scale
    // included.
    double Advance(char32_t code) const;
    // The advance rounded to whole pixels.
    int32_t CharWidth(char32_t code) const;
    // The pairs of the 'kern' table as character pairs (codes up to 0xFFFF), sorted by
    // first then second character, amounts scaled to pixels.
    std::vector<KerningPair> KerningPairs() const;

    const QRawFont &RawFont() const;

private:
    struct Impl;
    explicit FontHandle(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> d_;
};

} // namespace platform
