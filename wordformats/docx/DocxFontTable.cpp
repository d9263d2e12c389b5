/*
 * Turns the font table part into a map from face name to one number that joins the face's family
 * and pitch bits, and answers lookups from that map. The map lives in the read state, so a lookup
 * made before the table is read finds nothing.
 */
#include "wordformats/docx/DocxFontTable.h"

#include "platform/fonts/FontFaces.h"
#include "wordformats/docx/DocxParts.h"
#include "wordformats/docx/DocxValues.h"

#include <span>

namespace {

struct NamedBits
{
    std::string_view value;
    int32_t bits;
};

constexpr NamedBits kFamilies[] = {{"roman", platform::kFamilyRoman},
                                   {"swiss", platform::kFamilySwiss},
                                   {"modern", platform::kFamilyModern},
                                   {"script", platform::kFamilyScript},
                                   {"decorative", platform::kFamilyDecorative}};
constexpr NamedBits kPitches[] = {{"fixed", platform::kFixedPitch},
                                  {"variable", platform::kVariablePitch}};

// The bits of the "w:val" of the font's child element; 0 when absent or unknown.
int32_t BitsOf(TXML *font, std::string_view child, std::span<const NamedBits> names)
{
    const AnsiString value = DocxWordVal(TXML::FindChild(font, child));
    for (const NamedBits &named : names) {
        if (value == named.value)
            return named.bits;
    }
    return 0;
}

} // namespace

void DocxReadFontTable(TDocxReadState &state)
{
    TXML *table = DocxLoadPartByType({}, "wordprocessingml.fontTable+xml", false, state);
    for (TXML *font : table->Children) {
        WideString name;
        // A font without a usable name is passed over, since the name is the map's key.
        if (font->Name != "w:font" || !TXML::GetWordAttributeWide(font, "name", name) ||
            name.empty())
            continue;
        // Tested before each insertion, so the table adds no face beyond kMaxDocxFaces; the fonts
        // after that point are ignored.
        if (static_cast<int32_t>(state.FacePitchAndFamily.size()) >= kMaxDocxFaces)
            return;
        // A face listed twice keeps its last entry. "swiss" with "variable" gives kFamilySwiss |
        // kVariablePitch; an unknown pitch adds no bits.
        state.FacePitchAndFamily[name] =
            BitsOf(font, "w:family", kFamilies) | BitsOf(font, "w:pitch", kPitches);
    }
}

int32_t DocxFacePitchAndFamily(const WideString &face, const TDocxReadState &state)
{
    const auto at = state.FacePitchAndFamily.find(face);
    return at != state.FacePitchAndFamily.end() ? at->second : 0;
}
