/*
 * Finds an installed font that has a given character, trying the current font, the fonts used in
 * the document, a list of common faces and finally the whole font list. One FontSearch goes
 * through all these passes, so a font met again is not examined twice. The other functions use the
 * font manager, whose existence FontCoverageKnown reports.
 */
#include "editing/FontFallback.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "foundation/fonts/TFontManager.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr uint32_t kSymbolAreaStart = 0xF000;

const char16_t *const kCommonFallbackFaces[] = {
    u"Arial",   u"Times New Roman", u"Verdana", u"Tahoma",           u"Microsoft Sans Serif",
    u"Georgia", u"Cambria",         u"Calibri", u"Arial Unicode MS",
};

bool InMap(ObjectHandle font, uint32_t ch)
{
    // The binary search relies on the code points being in ascending order.
    const std::vector<uint32_t> &points = FontManager().CodePoints(font);
    return std::binary_search(points.begin(), points.end(), ch);
}

// Fonts are tried in order and each once; true when this one has ch.
struct FontSearch
{
    // Refers to the caller's character, which a match in a symbol font rewrites.
    uint32_t &ch;
    std::set<ObjectHandle> tried;
    WideString found;

    bool Try(ObjectHandle font)
    {
        if (font == kNoHandle || !tried.insert(font).second)
            return false;
        const TRegFont *reg = FontManager().Font(font);
        if (!reg || !reg->installed)
            return false;
        if (InMap(font, ch)) {
            found = reg->name;
            return true;
        }
        // A symbol font may hold the character at its low code: U+F041 is then looked up as 0x41.
        // The character changes only on a match, so later fonts still see the original.
        if (reg->symbol && ch >= kSymbolAreaStart && InMap(font, ch - kSymbolAreaStart)) {
            ch -= kSymbolAreaStart;
            found = reg->name;
            return true;
        }
        return false;
    }
};

bool TryDocumentFonts(TDoc &doc, FontSearch &search)
{
    // Paragraphs are searched from the last to the first, but the font codes inside each one run
    // forward.
    for (int32_t i = doc.ParagraphCount() - 1; i >= 0; --i) {
        const TMemory &text = doc.ParagraphAt(i)->Text();
        for (int32_t at = 0; at < text.Size();) {
            if (!IsCodeAt(text, at)) {
                at += 2;
                continue;
            }
            if (CodeAt(text, at) == caFont && search.Try(CodeValueAt(text, at)))
                return true;
            at += kInlineCodeSize;
        }
    }
    return false;
}

} // namespace

bool FontCoverageKnown()
{
    return FontManagerExists();
}

bool FontCovers(int32_t font, uint32_t ch)
{
    // A face that is not installed is drawn by the system's substitute, whose map the
    // font manager reads: typing Latin text in a document's missing face keeps the face.
    return FontManager().Font(static_cast<ObjectHandle>(font)) &&
           InMap(static_cast<ObjectHandle>(font), ch);
}

// Returns the face name, or an empty string with ch unchanged when no font has the character.
WideString FindFontForCharacter(TDoc &doc, uint32_t &ch, int32_t font)
{
    FontSearch search{ch, {}, {}};
    if (search.Try(static_cast<ObjectHandle>(font)) || TryDocumentFonts(doc, search))
        return search.found;
    TFontManager &fonts = FontManager();
    for (const char16_t *face : kCommonFallbackFaces) {
        if (search.Try(fonts.FindFont(face)))
            return search.found;
    }
    for (const TFontListEntry &entry : fonts.FillFontList()) {
        if (search.Try(entry.font))
            return search.found;
    }
    return {};
}

int32_t RegisterFallbackFont(const WideString &face)
{
    return static_cast<int32_t>(FontManager().GetFont(face, 1));
}
