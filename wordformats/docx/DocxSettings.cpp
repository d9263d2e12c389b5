/*
 * Reads the document-wide settings and theme fonts into the document and the read state, along
 * with the note options that sections share. DocxReadSettings copies the first section's note
 * settings as defaults, lets ReadSetting change them child by child, and then looks up the two
 * theme faces. DocxReadNoteProps serves both these defaults and a single section's overrides, so
 * it touches only what the element names. DocxReadNoteSeparators loads the notes parts and leaves
 * their roots in the state, where the note reader looks them up.
 */
#include "wordformats/docx/DocxSettings.h"

#include "wordformats/docx/DocxKeywords.h"
#include "wordformats/docx/DocxPackage.h"
#include "wordformats/docx/DocxParts.h"
#include "wordformats/docx/DocxValues.h"

#include <algorithm>

namespace {

// Bits of the document's NoteSeparators; a cleared bit marks a separator note that holds no
// separator.
constexpr uint8_t kFootnoteSeparatorBit = 1;
constexpr uint8_t kEndnoteSeparatorBit = 2;

void ReadZoom(TDoc &doc, const TXML *zoom)
{
    // The mode is set on every call, falling back to percent for an absent or unlisted value,
    // whereas the zoom figure changes only when its attribute is present.
    uint8_t mode = zmPercent;
    switch (DocxValueIndex(DocxWordVal(zoom))) {
    case dvBestFit:
        mode = zmPageWidth;
        break;
    case dvFullPage:
        mode = zmWholePage;
        break;
    case dvTextFit:
        mode = zmTextWidth;
        break;
    default:
        break;
    }
    doc.SetZoomMode(mode);
    AnsiString percent;
    if (TXML::GetWordAttribute(zoom, "percent", percent))
        doc.SetZoom(XmlInt(percent, kDocxDefaultZoom));
}

void ReadSetting(TDocxReadState &state, const TXML *child)
{
    TDoc &doc = state.Context.Doc;
    // Facing-page settings are document-wide in the file but are kept here on the first section's
    // page setup, so the document needs a section before settings are read.
    TPageSetup &firstPage = doc.Sections().front()->PageSetup;
    switch (DocxElementIndex(child->Name)) {
    case deAutoHyphenation:
        doc.Hyphenation.Automatic = DocxReadToggle(child, state) != 0;
        break;
    case deDefaultTabStop:
        // Out-of-range widths move to the nearest limit: 5 becomes 15 and 40000 becomes 31680.
        doc.DefaultTabWidth = std::clamp(DocxWordInt(child, "val", kDocxDefaultTabStop),
                                         kDocxMinTabStop, kDocxMaxTabStop);
        break;
    case deDoNotHyphenateCaps:
        // The element forbids what the field allows, hence the inverted test: a toggle that is on
        // stores false.
        doc.Hyphenation.Capitals = DocxReadToggle(child, state) == 0;
        break;
    case deEndnotePr:
        DocxReadNoteProps(state.EndnoteDefaults, child);
        break;
    case deEvenAndOddHeaders:
        firstPage.DifferentOddEven = DocxReadToggle(child, state) != 0;
        break;
    case deFootnotePr:
        DocxReadNoteProps(state.FootnoteDefaults, child);
        break;
    case deHyphenationZone:
        doc.Hyphenation.Zone = DocxWordInt(child, "val", kDocxDefaultHyphenationZone);
        break;
    case deMirrorMargins:
        firstPage.MirrorMargins = DocxReadToggle(child, state) != 0;
        break;
    case deZoom:
        ReadZoom(doc, child);
        break;
    default:
        break;
    }
}

WideString ThemeFace(TXML *fontScheme, std::string_view font)
{
    WideString face;
    // The lookups are chained without checks because a failed search gives the empty node, not
    // null. A theme without the font leaves the face as it was constructed.
    TXML::GetAttributeWide(TXML::FindChild(TXML::FindChild(fontScheme, font), "a:latin"),
                           "typeface", face);
    return face;
}

} // namespace

void DocxReadSettings(TDocxReadState &state)
{
    const TSection &first = *state.Context.Doc.Sections().front();
    // Seeded before the settings part is read, so that properties the part does not mention keep
    // the first section's values.
    state.FootnoteDefaults = first.Footnotes;
    state.EndnoteDefaults = first.Endnotes;
    TXML *settings = DocxLoadPartByType({}, "wordprocessingml.settings+xml", false, state);
    for (const TXML *child : settings->Children)
        ReadSetting(state, child);
    TXML *theme = DocxLoadPartByType({}, "theme+xml", false, state);
    TXML *fonts = TXML::FindChild(TXML::FindChild(theme, "a:themeElements"), "a:fontScheme");
    state.MinorThemeFont = ThemeFace(fonts, "a:minorFont");
    state.MajorThemeFont = ThemeFace(fonts, "a:majorFont");
}

void DocxReadNoteProps(TNoteSettings &notes, const TXML *element)
{
    for (const TXML *child : element->Children) {
        const TDocxValue value = DocxValueIndex(DocxWordVal(child));
        switch (DocxElementIndex(child->Name)) {
        case deNumFmt:
            // A format that is not listed, plain decimal among them, is stored as 0.
            notes.NumberFormat = value == dvChicago       ? 9
                                 : value == dvLowerLetter ? 4
                                 : value == dvLowerRoman  ? 2
                                 : value == dvUpperLetter ? 3
                                 : value == dvUpperRoman  ? 1
                                                          : 0;
            break;
        case deNumRestart:
            notes.Restart = value == dvEachPage   ? nrEachPage
                            : value == dvEachSect ? nrEachSection
                                                  : nrContinuous;
            break;
        case deNumStart:
            notes.StartNumber = DocxWordInt(child, "val", 1);
            break;
        case dePos:
            // Unlike the format and the restart rule, an unlisted position has no fallback and
            // leaves the earlier one in place.
            if (value == dvBeneathText)
                notes.Position = npBeneathText;
            else if (value == dvDocEnd)
                notes.Position = npEndOfDocument;
            else if (value == dvPageBottom)
                notes.Position = npBottomOfPage;
            else if (value == dvSectEnd)
                notes.Position = npEndOfSection;
            break;
        default:
            break;
        }
    }
}

void DocxReadNoteSeparators(TDocxReadState &state)
{
    const struct
    {
        // A reference into the read state: assigning Root below sets FootnotesRoot or EndnotesRoot
        // even though the table is const.
        TXML *&Root;
        const char *Suffix;
        const char *Note;
        uint8_t Bit;
    } kinds[] = {
        {state.FootnotesRoot, "wordprocessingml.footnotes+xml", "w:footnote",
         kFootnoteSeparatorBit},
        {state.EndnotesRoot, "wordprocessingml.endnotes+xml", "w:endnote", kEndnoteSeparatorBit},
    };
    for (const auto &kind : kinds) {
        kind.Root = DocxLoadPartByType({}, kind.Suffix, true, state);
        TXML *separator =
            TXML::FindChildWithAttributeA(kind.Root, kind.Note, "w:type", "separator");
        const TXML *mark = TXML::FindChild(
            TXML::FindChild(TXML::FindChild(separator, "w:p"), "w:r"), "w:separator");
        // Only a separator note that exists and lacks the mark clears its bit; without such a note
        // the bit stays. An empty footnote separator turns 3 into 2. Nothing here sets a bit, so
        // the flags must be on beforehand.
        if (separator != TXML::EmptyNode() && mark == TXML::EmptyNode())
            state.Context.Doc.NoteSeparators &= static_cast<uint8_t>(~kind.Bit);
    }
}
