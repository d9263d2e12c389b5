/*
 * Turns the children of a run properties element into character attributes, one child at a time in
 * file order. Values that fail their range check leave the target as it was, so what an earlier
 * child or the caller put there survives. Faces go through a per-file register that limits how
 * many distinct ones reach the font manager, and the East Asian face found on the way is kept in
 * the read state for later runs.
 */
#include "foundation/fonts/TFontManager.h"
#include "foundation/languages/LanguageTags.h"
#include "wordformats/docx/DocxFontTable.h"
#include "wordformats/docx/DocxKeywords.h"
#include "wordformats/docx/DocxPackage.h"
#include "wordformats/docx/DocxParValues.h"
#include "wordformats/docx/DocxProperties.h"
#include "wordformats/docx/DocxValues.h"

namespace {

constexpr int32_t kMinSize = 2; // half-points
constexpr int32_t kMaxSize = 2000;
constexpr int32_t kMinKerning = 2;
constexpr int32_t kMaxKerning = 2000;
constexpr int32_t kMinScale = 1;
constexpr int32_t kMaxScale = 600;
constexpr int32_t kDefaultScale = 100;
constexpr int32_t kRegistryCharset = 1; // the default charset of the font registry

// The font unchanged once the file has named its share of distinct faces.
void UseFace(TCharAttrs &target, const WideString &face, TDocxReadState &state)
{
    if (const int32_t font = DocxFaceFont(face, state); font != kUnsetCharAttr)
        target[caFont] = font;
}

// Later steps win: the ascii face, then the theme face, then the East Asian one when the hint asks
// for it. An ascii face together with hint "eastAsia" therefore ends as the East Asian font if one
// is known.
void ReadFonts(TCharAttrs &target, const TXML *fonts, TDocxReadState &state)
{
    WideString face;
    if (TXML::GetWordAttributeWide(fonts, "ascii", face) && !face.empty())
        UseFace(target, face, state);
    // The first face found serves the whole file; it is stored before the hint below is checked,
    // so an element can supply both.
    if (TXML::GetWordAttributeWide(fonts, "eastAsia", face) && state.EastAsianFont.empty())
        state.EastAsianFont = face;
    AnsiString theme;
    if (TXML::GetWordAttribute(fonts, "asciiTheme", theme)) {
        const WideString &themeFace = theme == "minorHAnsi"   ? state.MinorThemeFont
                                      : theme == "majorHAnsi" ? state.MajorThemeFont
                                                              : WideString();
        if (!themeFace.empty())
            UseFace(target, themeFace, state);
    }
    AnsiString hint;
    if (TXML::GetWordAttribute(fonts, "hint", hint) && hint == "eastAsia" &&
        !state.EastAsianFont.empty())
        UseFace(target, state.EastAsianFont, state);
}

bool InRange(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value <= high;
}

int32_t VerticalPosition(TDocxValue value)
{
    return value == dvSubscript ? 2 : value == dvSuperscript ? 1 : 0;
}

// Without a color attribute the underline colour already in the target stays.
void ReadUnderline(TCharAttrs &target, const TXML *u)
{
    DocxUnderlineKind(DocxWordVal(u), target[caUnderline]);
    AnsiString color;
    if (TXML::GetWordAttribute(u, "color", color))
        target[caUnderlineColor] = DocxColorValue(color);
}

// caFont doubles as the "no toggle" answer, which works because no toggle element maps to it.
TCharAttr ToggleAttribute(TDocxElement element)
{
    switch (element) {
    case deB:
        return caBold;
    case deCaps:
        return caAllCaps;
    case deDstrike:
        return caDoubleStrike;
    case deEmboss:
        return caEmboss;
    case deI:
        return caItalic;
    case deImprint:
        return caEngrave;
    case deOutline:
        return caOutline;
    case deShadow:
        return caShadow;
    case deSmallCaps:
        return caSmallCaps;
    case deStrike:
        return caStrike;
    default:
        return caFont; // not a toggle
    }
}

void ReadRunChild(TCharAttrs &target, const TXML *child, TDocxElement element,
                  TDocxReadState &state)
{
    if (const TCharAttr toggle = ToggleAttribute(element); toggle != caFont) {
        target[toggle] = DocxReadToggle(child, state);
        return;
    }
    const AnsiString value = DocxWordVal(child);
    switch (element) {
    case deColor:
        target[caColor] = DocxColorValue(value);
        break;
    case deHighlight:
        target[caHighlight] = DocxHighlightColor(value);
        break;
    case deKern:
    case deKerning:
        // Zero is accepted as an explicit value, while 1 and the fallback of -1 fall outside the
        // range and change nothing.
        if (const int32_t kerning = XmlInt(value, -1);
            kerning == 0 || InRange(kerning, kMinKerning, kMaxKerning))
            target[caKerning] = kerning;
        break;
    case deLang:
        // Identifiers up to and including 1024 are ignored, so a language tag cannot itself set
        // the no-proofing value.
        if (const int32_t language = LanguageIdFromTag(value); language > kDocxNoProofing)
            target[caLanguage] = language;
        break;
    case deNoProof:
        // Only a toggle that is on has an effect; one that is off leaves the language alone.
        if (DocxReadToggle(child, state) == 1)
            target[caLanguage] = kDocxNoProofing;
        break;
    case dePosition:
        // Integer division drops the odd half-point: 5 gives 2 and -5 gives -2.
        target[caRaise] = XmlInt(value, 0) / 2; // half-points to points, toward zero
        break;
    case deRFonts:
        ReadFonts(target, child, state);
        break;
    case deRStyle:
        target[caCharStyle] = state.CharStyleIds.Find(value);
        break;
    case deShd:
        DocxReadShading(child, target[caHighlight]);
        break;
    case deSpacing:
        target[caSpacing] = XmlInt(value, 0);
        break;
    case deSz:
        // The fallback of 0 lies below the minimum, so it never replaces a size already set.
        if (const int32_t size = XmlInt(value, 0); InRange(size, kMinSize, kMaxSize))
            target[caSize] = size;
        break;
    case deU:
        ReadUnderline(target, child);
        break;
    case deVertAlign:
        target[caVerticalPos] = VerticalPosition(DocxValueIndex(value));
        break;
    case deW:
        if (const int32_t scale = XmlInt(value, kDefaultScale);
            InRange(scale, kMinScale, kMaxScale))
            target[caScale] = scale;
        break;
    default:
        // This element carries its value as text, not as an attribute. A regular highlight in the
        // same properties still overrides it, since only deHighlight is remembered by the caller.
        if (child->Name == "qmr:hilite")
            target[caHighlight] = TXML::GetTextInt(child, kDocxAutoColor);
        break;
    }
}

} // namespace

int32_t DocxFaceFont(const WideString &face, TDocxReadState &state)
{
    if (!FontManagerExists())
        return kUnsetCharAttr;
    // Only new faces count against the limit, so a face registered earlier still resolves once the
    // limit is reached.
    if (!state.Faces.contains(face)) {
        if (static_cast<int32_t>(state.Faces.size()) >= kMaxDocxFaces)
            return kUnsetCharAttr;
        state.Faces.insert(face);
    }
    return static_cast<int32_t>(
        FontManager().GetFont(face, kRegistryCharset, DocxFacePitchAndFamily(face, state)));
}

void DocxReadRunProps(TCharAttrs &target, const TXML *element, TDocxReadState &state)
{
    int32_t highlight = kDocxAutoColor;
    for (const TXML *child : element->Children) {
        const TDocxElement kind = DocxElementIndex(child->Name);
        ReadRunChild(target, child, kind, state);
        // Shading and highlight share one attribute, so the highlight is copied here before a
        // later child can overwrite it. With a yellow highlight followed by grey shading, the
        // target turns grey in the loop and yellow again after it.
        if (kind == deHighlight)
            highlight = target[caHighlight];
    }
    // A highlight is drawn over the run's shading, whichever the file gives first.
    if (highlight != kDocxAutoColor)
        target[caHighlight] = highlight;
}
