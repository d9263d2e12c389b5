/*
 * Checks two lookups for symbol fonts: from a face name to the symbol set it uses, and from a set
 * and a character code to the Unicode character shown. Both are table tests, with None or 0 as the
 * answer where there is no match. The expected values are written out by hand, so a shift in the
 * tested mapping shows up as a wrong sign.
 */
#include "platform/fonts/SymbolFaces.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace platform;

// Case does not matter, but the whole name must match: "Wingdings 4" and "Symbol Sans" begin like
// known faces and still give None. Several names may lead to one set, as the three spellings for
// Dingbats do.
TEST(SymbolFaces, ClassicFacesAreKnownByName)
{
    const std::pair<const char16_t *, SymbolSet> cases[] = {
        {u"Symbol", SymbolSet::Symbol},
        {u"WINGDINGS", SymbolSet::Wingdings},
        {u"Wingdings 2", SymbolSet::Wingdings2},
        {u"wingdings 3", SymbolSet::Wingdings3},
        {u"Webdings", SymbolSet::Webdings},
        {u"Monotype Sorts", SymbolSet::Dingbats},
        {u"ZapfDingbats", SymbolSet::Dingbats},
        {u"Zapf Dingbats", SymbolSet::Dingbats},
        {u"Arial", SymbolSet::None},
        {u"Wingdings 4", SymbolSet::None},
        {u"Symbol Sans", SymbolSet::None},
        {u"", SymbolSet::None},
    };
    for (const auto &[face, set] : cases) {
        const std::u16string_view name(face);
        // The narrowing to char is only for the failure message and works because these names are
        // plain ASCII.
        EXPECT_EQ(SymbolSetOfFace(name), set) << std::string(name.begin(), name.end());
    }
}

// The signs documents use most, in both places a code is kept; codes a set leaves
// undefined and codes outside the sets stand for nothing.
TEST(SymbolFaces, CodesStandForTheirSigns)
{
    struct Case
    {
        SymbolSet set;
        // Either the plain byte or that byte plus 0xF000.
        char32_t code;
        // Zero means that the code stands for nothing.
        char32_t sign;
    };
    // 0xF0B7 is read as 0xB7 and gives the bullet 0x2022; 0xF100 is past the 256 codes of that
    // range and gives 0. Dingbats run in step with Unicode from 0x21 = 0x2701, so 0x33 is 0x12
    // further on, at 0x2713. Signs encoded elsewhere break the step: 0x25 gives 0x260E, not
    // 0x2705. 0x133 must be refused, not cut down to 0x33, which would give a check mark.
    const Case cases[] = {
        // Greek and mathematics
        {SymbolSet::Symbol, 0x61, 0x03B1},
        {SymbolSet::Symbol, 0x57, 0x03A9},
        {SymbolSet::Symbol, 0xF0B7, 0x2022},
        {SymbolSet::Symbol, 0xD6, 0x221A},
        {SymbolSet::Symbol, 0xA5, 0x221E},
        // bullets and check boxes
        {SymbolSet::Wingdings, 0x6C, 0x25CF},
        {SymbolSet::Wingdings, 0x6E, 0x25A0},
        {SymbolSet::Wingdings, 0x6F, 0x25A1},
        {SymbolSet::Wingdings, 0x71, 0x2751},
        {SymbolSet::Wingdings, 0x9F, 0x2022},
        {SymbolSet::Wingdings, 0xA7, 0x25AA},
        {SymbolSet::Wingdings, 0xA8, 0x25FB},
        {SymbolSet::Wingdings, 0xF0D8, 0x27A2},
        {SymbolSet::Wingdings, 0xFC, 0x2713},
        {SymbolSet::Wingdings, 0xFD, 0x2612},
        {SymbolSet::Wingdings, 0xFE, 0x2611},
        {SymbolSet::Wingdings, 0x4A, 0x263A},
        {SymbolSet::Wingdings, 0xFF, 0},
        {SymbolSet::Wingdings2, 0x50, 0x2713},
        {SymbolSet::Wingdings2, 0x52, 0x2611},
        {SymbolSet::Wingdings2, 0x54, 0x2612},
        {SymbolSet::Wingdings2, 0xA3, 0x25A1},
        {SymbolSet::Wingdings3, 0x70, 0x25B2},
        // the Dingbats block in its order, and the signs Unicode had before it
        {SymbolSet::Dingbats, 0x21, 0x2701},
        {SymbolSet::Dingbats, 0x33, 0x2713},
        {SymbolSet::Dingbats, 0xF034, 0x2714},
        {SymbolSet::Dingbats, 0x25, 0x260E},
        {SymbolSet::Dingbats, 0x48, 0x2605},
        {SymbolSet::Dingbats, 0x6C, 0x25CF},
        {SymbolSet::Dingbats, 0x6E, 0x25A0},
        {SymbolSet::Dingbats, 0x76, 0x2756},
        {SymbolSet::Dingbats, 0x7E, 0x275E},
        {SymbolSet::Dingbats, 0x80, 0x2768},
        {SymbolSet::Dingbats, 0x8D, 0x2775},
        {SymbolSet::Dingbats, 0xA1, 0x2761},
        {SymbolSet::Dingbats, 0xAA, 0x2665},
        {SymbolSet::Dingbats, 0xAC, 0x2460},
        {SymbolSet::Dingbats, 0xB5, 0x2469},
        {SymbolSet::Dingbats, 0xB6, 0x2776},
        {SymbolSet::Dingbats, 0xD4, 0x2794},
        {SymbolSet::Dingbats, 0xD5, 0x2192},
        {SymbolSet::Dingbats, 0xD8, 0x2798},
        {SymbolSet::Dingbats, 0xF1, 0x27B1},
        {SymbolSet::Dingbats, 0xFE, 0x27BE},
        {SymbolSet::Dingbats, 0x20, 0x20},
        // nothing
        {SymbolSet::Dingbats, 0x7F, 0},
        {SymbolSet::Dingbats, 0x90, 0},
        {SymbolSet::Dingbats, 0xF0, 0},
        {SymbolSet::Dingbats, 0xFF, 0},
        {SymbolSet::Dingbats, 0x1F, 0},
        {SymbolSet::Dingbats, 0x133, 0},
        {SymbolSet::Wingdings, 0xF100, 0},
        {SymbolSet::None, 0x33, 0},
    };
    // The message names the set by number and the code in hexadecimal, since the table rows have
    // no names.
    for (const Case &c : cases)
        EXPECT_EQ(SymbolSetCharacter(c.set, c.code), c.sign)
            << int(c.set) << " " << std::hex << uint32_t(c.code);
}
