/*
 * Turns a font description into a loaded Qt raw font with metrics at one pixel size, and answers
 * glyph, advance and kerning queries from it. Create tries the candidate families in order: Load
 * picks the font, reads its tables and only then derives size and scale; ComputeMetrics settles
 * the horizontal stretch and ComputeOutline scales the rest. Character queries go through
 * GlyphIndex, which handles symbol codes, and FontFor, which finds and remembers another family's
 * font for a character this one lacks. Those fonts are made lazily, so const queries still change
 * shared state.
 */
#include "platform/fonts/FontHandle.h"

#include "platform/fonts/FontKerning.h"
#include "platform/fonts/SymbolEncoding.h"
#include "platform/fonts/SymbolFaces.h"

#include <QFont>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace platform {

namespace {

constexpr int32_t kMaxPixelSize = 32768;
// Bounds the character pairs a font whose many codes share kerned glyphs can expand to.
constexpr size_t kMaxKerningPairs = size_t(1) << 18;

int32_t Round(double value)
{
    return int32_t(std::lround(value));
}

// The whole table: the implicit conversion through const char * would stop at its first
// zero byte.
std::string_view View(const QByteArray &bytes)
{
    return {bytes.constData(), size_t(bytes.size())};
}

// Puts the highest byte first: 0x6B65726E becomes "kern". The array adds a terminating zero, which
// the local name lacks and Table needs when it passes constData() on as a C string.
QByteArray TagName(uint32_t tag)
{
    const char name[4] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag)};
    return QByteArray(name, 4);
}

// The first PANOSE digit is the kind, the second the serif style when the kind is Latin text;
// styles 11 to 15 are the sans-serif ones. Style 0 or 1 settles nothing, so 0 is returned and
// PitchAndFamily goes on to the family class.
uint8_t FamilyFromPanose(const Os2Table &os2)
{
    switch (os2.panose[0]) {
    case 2: // Latin text
        if (os2.panose[1] >= 11 && os2.panose[1] <= 15)
            return kFamilySwiss;
        return os2.panose[1] >= 2 ? kFamilyRoman : 0;
    case 3:
        return kFamilyScript;
    case 4:
    case 5:
        return kFamilyDecorative;
    default:
        return 0;
    }
}

// The class is the high byte and the subclass the low one: 0x0805 is class 8, kFamilySwiss.
uint8_t FamilyFromClass(const Os2Table &os2)
{
    const int familyClass = os2.sFamilyClass >> 8;
    if (familyClass >= 1 && familyClass <= 7)
        return kFamilyRoman;
    if (familyClass == 8)
        return kFamilySwiss;
    if (familyClass == 10)
        return kFamilyScript;
    return familyClass == 9 || familyClass == 12 ? kFamilyDecorative : 0;
}

constexpr uint8_t kPanoseMonospaced = 9;
constexpr char32_t kFirstPrintable = 0x20;

} // namespace

struct FontHandle::Impl
{
    FontDescription description;
    WideString family;
    int32_t pixelSize = 0;
    double scale = 1; // pixels per font unit
    // Stays 1 until ComputeMetrics sets it for a requested width; always 1 in a fallback.
    double stretch = 1;
    QRawFont raw;
    HeadTable head;
    HheaTable hhea;
    std::optional<Os2Table> os2;
    std::optional<PostTable> post;
    std::optional<FontCmap> cmap;
    // A symbol font whose cmap is Unicode: symbol-encoded codes are drawn through the
    // characters they stand for (the Symbol font documents name is such a font here).
    bool mapsSymbolCodes = false;
    // The set of the classic symbol face asked for, and whether this font (a stand-in
    // or a fallback) draws its codes as the Unicode characters they stand for, not
    // having the set itself.
    SymbolSet symbolSet = SymbolSet::None;
    bool translatesSymbols = false;
    uint32_t glyphCount = 0xFFFF;
    TextMetrics metrics;
    OutlineMetrics outline;
    // Characters this font lacks: the font that draws each (fonts of other families,
    // made at this size on first need; a fallback font has none of its own).
    bool isFallback = false;
    std::map<WideString, std::unique_ptr<FontHandle>> fallbacks;
    // Points into fallbacks or to the handle itself, so an entry of fallbacks must not be dropped
    // while this map refers to it.
    std::unordered_map<char32_t, const FontHandle *> fontOfCharacter;

    bool Load(const WideString &candidate, bool mustMatch);
    // The character a code is looked up as in this font's cmap.
    char32_t LookedUpCharacter(char32_t code) const;
    std::unique_ptr<FontHandle> MakeFallback(const WideString &fallbackFamily) const;
    bool ReadTables();
    int32_t PixelSizeFor(int32_t height) const;
    int32_t CellAscent() const { return os2 ? os2->usWinAscent : hhea.ascender; }
    int32_t CellDescent() const { return os2 ? os2->usWinDescent : -hhea.descender; }
    void ComputeMetrics();
    void ComputeOutline();
    uint8_t PitchAndFamily() const;
    double Advance(uint32_t glyph) const;
};

// With mustMatch a font of another family counts as a failure, since Qt quietly substitutes one
// for a family it cannot find. A failed call leaves members half set, so the callers discard the
// Impl.
bool FontHandle::Impl::Load(const WideString &candidate, bool mustMatch)
{
    QFont font(QString::fromStdU16String(candidate));
    // A provisional size: the real one depends on the font's units and cell height, known only
    // after ReadTables.
    font.setPixelSize(kDefaultFontPixelSize);
    font.setWeight(
        QFont::Weight(std::clamp(description.weight ? description.weight : 400, 1, 1000)));
    font.setItalic(description.italic);
    if ((description.pitchAndFamily & kPitchMask) == kFixedPitch)
        font.setStyleHint(QFont::TypeWriter);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(description.quality == FontQuality::NonAntialiased
                              ? QFont::NoAntialias
                              : QFont::PreferDefault);
    raw = QRawFont::fromFont(font);
    if (!raw.isValid() ||
        (mustMatch && raw.familyName().compare(font.family(), Qt::CaseInsensitive) != 0) ||
        !ReadTables())
        return false;
    family = candidate;
    const SymbolSet ownSet = SymbolSetOfFace(raw.familyName().toStdU16String());
    // A request for a symbol set that ends in a font having that set needs no translation; one
    // that ends in a text font does.
    translatesSymbols = symbolSet != SymbolSet::None && ownSet != symbolSet;
    const bool symbolFont = description.charSet == kSymbolCharSet || ownSet == SymbolSet::Symbol;
    // A symbol-encoded cmap leaves this off, as it is looked up by the symbol codes themselves.
    mapsSymbolCodes = symbolFont && !translatesSymbols && cmap && !cmap->IsSymbol();
    pixelSize = PixelSizeFor(description.height);
    scale = double(pixelSize) / head.unitsPerEm;
    raw.setPixelSize(pixelSize);
    return true;
}

// 'head' and 'hhea' are required, as scale and line metrics rest on them; the other tables may be
// missing. The closing test needs os2 already read, and rejects a cell height of zero or less
// because PixelSizeFor divides by it.
bool FontHandle::Impl::ReadTables()
{
    const auto parsedHead = ParseHeadTable(View(raw.fontTable("head")));
    const auto parsedHhea = ParseHheaTable(View(raw.fontTable("hhea")));
    if (!parsedHead || !parsedHhea)
        return false;
    head = *parsedHead;
    hhea = *parsedHhea;
    os2 = ParseOs2Table(View(raw.fontTable("OS/2")));
    post = ParsePostTable(View(raw.fontTable("post")));
    cmap = FontCmap::Parse(View(raw.fontTable("cmap")));
    glyphCount = ParseMaxpGlyphCount(View(raw.fontTable("maxp"))).value_or(0xFFFF);
    // Sizes are derived from the cell height.
    return CellAscent() + CellDescent() > 0;
}

// With 2048 units to the em, usWinAscent 1854 and usWinDescent 434, a height of 20 gives 20 * 2048
// / 2288 = 17.9, so an em of 18 pixels; a height of -20 gives 20. The lower bound keeps the scale
// above zero.
int32_t FontHandle::Impl::PixelSizeFor(int32_t height) const
{
    int64_t size = kDefaultFontPixelSize;
    if (height < 0)
        size = -int64_t(height);
    else if (height > 0)
        size = std::llround(double(height) * head.unitsPerEm / (CellAscent() + CellDescent()));
    return int32_t(std::clamp<int64_t>(size, 1, kMaxPixelSize));
}

// A fixed pitch settles the family; otherwise PANOSE is asked first, then the family class. A
// monospaced font gives 0x31, a proportional sans-serif one 0x22.
uint8_t FontHandle::Impl::PitchAndFamily() const
{
    const bool fixed = (post && post->isFixedPitch) ||
                       (os2 && os2->panose[0] == 2 && os2->panose[3] == kPanoseMonospaced);
    uint8_t family = fixed ? kFamilyModern : 0;
    if (!family && os2)
        family = FamilyFromPanose(*os2);
    if (!family && os2)
        family = FamilyFromClass(*os2);
    return uint8_t((fixed ? kFixedPitch : kVariablePitch) | family);
}

// Ascent and descent are rounded separately and then added, so height agrees with them exactly.
// For the font described at PixelSizeFor, at 18 pixels, 16.3 gives 16 and 3.8 gives 4: height 20,
// internal leading 2.
void FontHandle::Impl::ComputeMetrics()
{
    TextMetrics &m = metrics;
    m.ascent = Round(CellAscent() * scale);
    m.descent = Round(CellDescent() * scale);
    m.height = m.ascent + m.descent;
    m.internalLeading = m.height - pixelSize;
    const int32_t hheaHeight = hhea.ascender - hhea.descender;
    const int32_t cellHeight = CellAscent() + CellDescent();
    // The line gap less the amount by which the cell already exceeds the hhea height: a gap of 67
    // with a cell 100 units taller gives 0.
    m.externalLeading = std::max(0, Round((hhea.lineGap - (cellHeight - hheaHeight)) * scale));
    const uint32_t x = cmap ? cmap->GlyphForCharacter('x') : 0;
    // Advance multiplies by stretch, which must still be 1 here to give the natural width. The
    // floor of 1 keeps the division below from meeting zero.
    const int32_t naturalAverage = std::max(
        1, os2 && os2->xAvgCharWidth > 0 ? Round(os2->xAvgCharWidth * scale) : Round(Advance(x)));
    // A requested width of 12 over a natural 8 gives 1.5. maxCharWidth below depends on it.
    if (description.width > 0)
        stretch = double(description.width) / naturalAverage;
    m.aveCharWidth = description.width > 0 ? description.width : naturalAverage;
    m.maxCharWidth = Round(hhea.advanceWidthMax * scale * stretch);
    m.weight = os2 ? os2->usWeightClass : (description.weight ? description.weight : 400);
    m.firstChar = os2 ? os2->usFirstCharIndex : 0x20;
    m.lastChar = os2 ? os2->usLastCharIndex : 0xFFFF;
    m.defaultChar = os2 ? os2->usDefaultChar : 0;
    m.breakChar = os2 && os2->usBreakChar ? os2->usBreakChar : 0x20;
    m.italic = description.italic;
    m.underlined = description.underline;
    m.struckOut = description.strikeOut;
    m.pitchAndFamily = PitchAndFamily();
    m.charSet = cmap && cmap->IsSymbol() ? kSymbolCharSet : kAnsiCharSet;
}

void FontHandle::Impl::ComputeOutline()
{
    OutlineMetrics &o = outline;
    o.emSquare = head.unitsPerEm;
    o.macAscent = Round(hhea.ascender * scale);
    o.macDescent = Round(hhea.descender * scale);
    o.macLineGap = Round(hhea.lineGap * scale);
    if (os2) {
        o.typoAscent = Round(os2->sTypoAscender * scale);
        o.typoDescent = Round(os2->sTypoDescender * scale);
        o.typoLineGap = Round(os2->sTypoLineGap * scale);
        o.strikeoutPosition = Round(os2->yStrikeoutPosition * scale);
        o.strikeoutSize = Round(os2->yStrikeoutSize * scale);
    }
    if (post) {
        o.underlinePosition = Round(post->underlinePosition * scale);
        o.underlineThickness = Round(post->underlineThickness * scale);
        // The table holds the angle as 16.16 fixed point: -786432 is -12 degrees, kept as -120.
        o.italicAngle = Round(post->italicAngle / 65536.0 * 10);
    }
}

double FontHandle::Impl::Advance(uint32_t glyph) const
{
    const auto advances = raw.advancesForGlyphIndexes(
        QList<quint32>{glyph}, QRawFont::SeparateAdvances | QRawFont::UseDesignMetrics);
    return advances.isEmpty() ? 0 : advances.first().x() * stretch;
}

// Returns nullptr unless Qt gives this very family. The symbol set is copied from this font, since
// the fallback's own face name would not tell which set the codes belong to.
std::unique_ptr<FontHandle> FontHandle::Impl::MakeFallback(const WideString &fallbackFamily) const
{
    auto impl = std::make_unique<Impl>();
    impl->description = description;
    impl->description.face = fallbackFamily;
    impl->description.height = -pixelSize; // the same em
    impl->description.width = 0;           // the caller's stretch applies to it
    impl->isFallback = true;
    impl->symbolSet = symbolSet;
    if (!impl->Load(fallbackFamily, true))
        return nullptr;
    impl->ComputeMetrics();
    impl->ComputeOutline();
    return std::unique_ptr<FontHandle>(new FontHandle(std::move(impl)));
}

std::unique_ptr<FontHandle> FontHandle::Create(const FontDescription &description)
{
    const auto candidates =
        FaceCandidates(description.face, description.pitchAndFamily, description.charSet);
    for (size_t i = 0; i < candidates.size(); ++i) {
        auto impl = std::make_unique<Impl>();
        impl->description = description;
        impl->symbolSet = SymbolSetOfFace(description.face);
        // The class family comes last: whatever fontconfig gives for it will do.
        if (!impl->Load(candidates[i], i + 1 < candidates.size()))
            continue;
        impl->ComputeMetrics();
        impl->ComputeOutline();
        return std::unique_ptr<FontHandle>(new FontHandle(std::move(impl)));
    }
    return nullptr;
}

FontHandle::FontHandle(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
FontHandle::~FontHandle() = default;

const FontDescription &FontHandle::Description() const
{
    return d_->description;
}
const WideString &FontHandle::Family() const
{
    return d_->family;
}
int32_t FontHandle::PixelSize() const
{
    return d_->pixelSize;
}
double FontHandle::HorizontalScale() const
{
    return d_->stretch;
}
const TextMetrics &FontHandle::Metrics() const
{
    return d_->metrics;
}
const OutlineMetrics &FontHandle::Outline() const
{
    return d_->outline;
}
const HeadTable &FontHandle::Head() const
{
    return d_->head;
}
const HheaTable &FontHandle::Hhea() const
{
    return d_->hhea;
}
const std::optional<Os2Table> &FontHandle::Os2() const
{
    return d_->os2;
}
const std::optional<PostTable> &FontHandle::Post() const
{
    return d_->post;
}
const FontCmap *FontHandle::Cmap() const
{
    return d_->cmap ? &*d_->cmap : nullptr;
}
const QRawFont &FontHandle::RawFont() const
{
    return d_->raw;
}

std::string FontHandle::Table(uint32_t tag) const
{
    return d_->raw.fontTable(TagName(tag).constData()).toStdString();
}

namespace {

// A symbol code in a symbol font whose text cmap is Unicode: the font's own byte table
// holds the symbols at their codes; without one, the Unicode character the code stands
// for. 0 when neither gives a glyph.
uint32_t SymbolCodeGlyph(const FontCmap &cmap, char32_t code)
{
    const char32_t character = SymbolToUnicode(code);
    if (character == 0)
        return 0;
    // The low byte is the code in the byte table: 0xF061 is looked up as 0x61.
    if (const CmapSubtable *bytes = cmap.MacintoshBytes())
        return cmap.GlyphIndex(*bytes, code & 0xFF);
    return cmap.GlyphForCharacter(character);
}

} // namespace

char32_t FontHandle::Impl::LookedUpCharacter(char32_t code) const
{
    if (!translatesSymbols || !IsSymbolCode(code))
        return code;
    // A code the set leaves undefined has no glyph, not the letter of its number.
    return SymbolSetCharacter(symbolSet, code);
}

// Falls back on the plain cmap lookup when the symbol mapping finds nothing, so ordinary
// characters still work. An index beyond the glyph count is reported as missing.
uint32_t FontHandle::GlyphIndex(char32_t code) const
{
    if (!d_->cmap)
        return 0;
    code = d_->LookedUpCharacter(code);
    if (code == 0)
        return 0;
    uint32_t glyph = 0;
    if (d_->mapsSymbolCodes)
        glyph = SymbolCodeGlyph(*d_->cmap, code);
    if (glyph == 0)
        glyph = d_->cmap->GlyphForCharacter(code);
    return glyph < d_->glyphCount ? glyph : 0;
}

const FontHandle &FontHandle::FontFor(char32_t code) const
{
    // The isFallback test ends the recursion: a fallback answers with itself even when it lacks
    // the character.
    if (d_->isFallback || code < kFirstPrintable || QChar::isSurrogate(code) ||
        GlyphIndex(code) != 0)
        return *this;
    // A code of a classic symbol face is looked for as the character it stands for. A
    // code its set leaves undefined shows this font's missing-glyph box, as the face
    // itself shows it; so does any other code a symbol font lacks.
    const char32_t symbolCharacter = SymbolSetCharacter(d_->symbolSet, code);
    const bool keepsOwnGlyph = (d_->symbolSet != SymbolSet::None && IsSymbolCode(code)) ||
                               (d_->cmap && d_->cmap->IsSymbol());
    if (symbolCharacter == 0 && keepsOwnGlyph)
        return *this;
    // Entered as this font before the search, so a search that fails is remembered too and is not
    // repeated for this code.
    const auto [at, added] = d_->fontOfCharacter.try_emplace(code, this);
    if (!added)
        return *at->second;
    const WideString family =
        symbolCharacter ? FamilyWithCharacter(symbolCharacter) : FallbackFamily(d_->family, code);
    if (family.empty())
        return *this;
    std::unique_ptr<FontHandle> &fallback = d_->fallbacks[family];
    if (!fallback)
        fallback = d_->MakeFallback(family);
    // Asked with the original code, because the fallback carries the same symbol set and does any
    // translation itself.
    if (fallback && fallback->GlyphIndex(code) != 0)
        at->second = fallback.get();
    return *at->second;
}

// A fallback is made at natural width, so this font's stretch is applied here, once: 10 pixels at
// 1.5 give 15. A character no font has gets the advance of the missing glyph.
double FontHandle::Advance(char32_t code) const
{
    const FontHandle &font = FontFor(code);
    if (&font != this)
        return font.Advance(code) * d_->stretch;
    return d_->Advance(GlyphIndex(code));
}

int32_t FontHandle::CharWidth(char32_t code) const
{
    return Round(Advance(code));
}

// Kerning is stored by glyph, so the cmap is inverted first and each glyph pair is spread over the
// codes sharing its glyphs: two codes on the left and three on the right give six pairs.
std::vector<KerningPair> FontHandle::KerningPairs() const
{
    const auto glyphPairs = ParseKernTable(Table(FontTag("kern")));
    if (glyphPairs.empty() || !d_->cmap || !d_->cmap->TextSubtable())
        return {};
    std::vector<std::vector<char16_t>> codesOfGlyph(size_t(d_->glyphCount) + 1);
    for (uint32_t code = 0; code <= 0xFFFF; ++code) {
        const uint32_t glyph = d_->cmap->GlyphIndex(*d_->cmap->TextSubtable(), code);
        if (glyph != 0 && glyph < codesOfGlyph.size())
            codesOfGlyph[glyph].push_back(char16_t(code));
    }
    // At 18 pixels to 2048 units without stretch, an amount of -113 becomes -1 pixel.
    const double factor = d_->scale * d_->stretch;
    std::vector<KerningPair> pairs;
    for (const auto &p : glyphPairs) {
        if (p.left >= codesOfGlyph.size() || p.right >= codesOfGlyph.size())
            continue;
        for (char16_t first : codesOfGlyph[p.left]) {
            for (char16_t second : codesOfGlyph[p.right]) {
                // Leaves only the innermost loop, but once the list is full later rounds stop here
                // too, so it never exceeds 262144 pairs.
                if (pairs.size() == kMaxKerningPairs)
                    break;
                pairs.push_back({first, second, Round(p.amount * factor)});
            }
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const KerningPair &a, const KerningPair &b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    return pairs;
}

} // namespace platform
