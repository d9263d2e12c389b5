// Section properties with their header and footer parts in the DOCX writer.
#include "document/TDoc.h"
#include "document/TSection.h"
#include "document/fields/DocumentFields.h"
#include "files/SaveStateFlags.h"
#include "files/WriterToolkit.h"
#include "platform/Unicode.h"
#include "wordformats/docx/DocxPackage.h"
#include "wordformats/docx/DocxWriterBody.h"
#include "wordformats/docx/DocxWriterFormats.h"
#include "wordformats/docx/DocxWriterPackage.h"

namespace {

// Indexed by the section format's BreakFlag. The null at 1 leaves the type element out, which DOCX
// reads as a break to the next page.
constexpr const char *kBreakTypes[] = {"continuous", nullptr, "evenPage", "oddPage"};
// By the model's number formats, as the RTF writer reads them.
constexpr const char *kPageNumberFormats[] = {"decimal", "upperRoman", "lowerRoman", "upperLetter",
                                              "lowerLetter"};
constexpr const char *kNoteRestarts[] = {"continuous", "eachSect", "eachPage"};
constexpr const char *kNotePositions[] = {"sectEnd", "pageBottom", "beneathText", "docEnd"};

template <size_t N> const char *NameOf(const char *const (&names)[N], int32_t code)
{
    // Negative and too large codes give null, as does a null entry in the table, and callers then
    // leave the setting out. With the five page number formats, 4 gives "lowerLetter" and 5 gives
    // null.
    return code >= 0 && static_cast<size_t>(code) < N ? names[code] : nullptr;
}

void AddIntIf(TXML *node, const char *name, int32_t value, bool condition = true)
{
    if (condition)
        TXML::AddWordAttributeInt(node, name, value);
}

const char *NoteFormatName(TNumberFormat format)
{
    switch (format) {
    case nfUpperRoman:
        return "upperRoman";
    case nfLowerRoman:
        return "lowerRoman";
    case nfUpperLetter:
        return "upperLetter";
    case nfLowerLetter:
        return "lowerLetter";
    // "chicago" is the DOCX name for note marks that run through an asterisk, a dagger and so on.
    case nfNoteSymbols:
        return "chicago";
    // Formats without a case of their own become decimal, so notes get a numFmt element whatever
    // the model holds.
    default:
        return "decimal";
    }
}

void WriteNoteProps(TXML *sectPr, const char *name, const TNoteSettings &notes)
{
    TXML *props = TXML::AddWordElement(sectPr, name);
    DocxAddVal(props, "numFmt", NoteFormatName(notes.NumberFormat));
    if (const char *restart = NameOf(kNoteRestarts, notes.Restart))
        DocxAddVal(props, "numRestart", restart);
    DocxAddValInt(props, "numStart", notes.StartNumber);
    if (const char *position = NameOf(kNotePositions, notes.Position))
        DocxAddVal(props, "pos", position);
}

void WriteColumns(TXML *sectPr, const TSectionFormat &format)
{
    TXML *cols = TXML::AddWordElement(sectPr, "cols");
    const bool unequal = !format.EqualWidths;
    if (unequal)
        TXML::AddWordAttribute(cols, "equalWidth", "0");
    if (format.LineBetween == 1)
        TXML::AddWordAttribute(cols, "sep", "1");
    TXML::AddWordAttributeInt(cols, "space", format.ColumnGap);
    // The cap bounds the index into format.Columns in the loop below. A single column needs
    // neither a count nor col elements.
    const int32_t count = std::min(format.ColumnCount, kMaxColumns);
    if (count <= 1)
        return;
    TXML::AddWordAttributeInt(cols, "num", count);
    // Equal columns are fully described by num and the common space.
    if (!unequal)
        return;
    for (int32_t i = 0; i < count; ++i) {
        TXML *col = TXML::AddWordElement(cols, "col");
        TXML::AddWordAttributeInt(col, "w", format.Columns[i].Width);
        // The last column has no gap after it: of three columns, the first two write space.
        AddIntIf(col, "space", format.Columns[i].Gap, i + 1 < count);
    }
}

void WriteLineNumbers(TXML *sectPr, const TPageSetup &page)
{
    if (page.LineNumberStep <= 0)
        return;
    TXML *numbers = TXML::AddWordElement(sectPr, "lnNumType");
    TXML::AddWordAttributeInt(numbers, "countBy", page.LineNumberStep);
    AddIntIf(numbers, "distance", page.LineNumberDistance, page.LineNumberDistance > 0);
    // DOCX stores the number before the first one shown, so a model value of 1 becomes 0.
    TXML::AddWordAttributeInt(numbers, "start", page.LineNumberStart - 1);
    // Other values write no restart attribute, which DOCX takes as a restart on each page.
    if (page.LineNumberRestart == lrEachSection || page.LineNumberRestart == lrContinuous)
        TXML::AddWordAttribute(numbers, "restart",
                               page.LineNumberRestart == lrEachSection ? "newSection"
                                                                       : "continuous");
}

bool RangeStartsIn(TDocxWriterState &state, const TSection &section)
{
    // FirstPar and LastPar must be up to date. HeaderFooterWritten ensures this by calling
    // DocxSectionEndsInRange, which refreshes them, before it comes here.
    const int32_t start = state.Context.Options.Range.Start.Par;
    return start >= section.FirstPar && start <= section.LastPar;
}

bool HeaderFooterWritten(TDocxWriterState &state, const TSection &section, ObjectHandle marker)
{
    TDoc &doc = state.Context.Doc;
    if (marker == kNoHandle || !DocxSectionEndsInRange(state, section))
        return false;
    // A selection saved while a header or footer is being edited takes no section headers or
    // footers along.
    if (doc.StateFlag(sfSavingSelection) && doc.EditedHeaderFooter != kNoHandle)
        return false;
    // In DOCX a section without a reference inherits the previous section's header or footer. An
    // empty one can be left out where the range starts, as no written section precedes it, but in
    // later sections it must be written to stop that inheritance.
    return !(IsEmptyHeaderFooter(marker, state.Context) && RangeStartsIn(state, section));
}

void WriteHeaderFooter(TDocxWriterState &state, const TSection &section, int slot, TXML *sectPr)
{
    // Indexed by slot. The model's odd pages are "default" in DOCX, because that header also
    // serves the even pages when the two aren't told apart.
    static constexpr const char *kTypes[kHeaderFooterSlotCount] = {"even",    "default", "even",
                                                                   "default", "first",   "first"};
    const ObjectHandle marker = section.HeaderFooter[slot];
    TTextRange range;
    // Both checks come before a counter is touched, so skipped slots leave no gaps in the file
    // numbers.
    if (!HeaderFooterWritten(state, section, marker) ||
        !GetFieldRange(state.Context.Doc, marker, range))
        return;
    const bool footer = IsFooterSlot(slot);
    // Headers and footers are numbered separately. The reference makes the increment below reach
    // the state, so the next section goes on from there.
    int32_t &counter = footer ? state.FooterCounter : state.HeaderCounter;
    const std::string kind = footer ? "footer" : "header";
    const std::string file = kind + std::to_string(counter++) + ".xml";
    TXML *root =
        DocxNewPart(state, footer ? "w:ftr" : "w:hdr", platform::Utf8ToWide("word/" + file));
    root->SpacePreserving = 1;
    DocxAddNamespaces(root, nsDocument);
    DocxAddOverride(state, "/word/" + file, MakeWordprocessingContentType(kind));
    // Owned by the document part, not by the new one, because the sectPr that carries the id
    // belongs to the document.
    const AnsiString id =
        DocxAddRelationship(state, state.Document, "/" + kind, platform::Utf8ToWide(file), false);
    TXML *reference = TXML::AddWordElement(sectPr, kind + "Reference");
    TXML::AddWordAttribute(reference, "type", kTypes[slot]);
    TXML::AddAttribute(reference, "r:id", id);
    DocxWriteRange(state, range, root, root);
}

} // namespace

bool DocxSectionEndsInRange(TDocxWriterState &state, const TSection &section)
{
    TDoc &doc = state.Context.Doc;
    // Edits can leave the sections' paragraph indexes stale, so they are refreshed before LastPar
    // is compared.
    doc.UpdateSectionRanges();
    const TTextPos &end = state.Context.Options.Range.End;
    // With a range ending in paragraph 7, a section ending at 4 counts and one ending at 9
    // doesn't. One ending at 7 counts if the range reaches the end of that paragraph's text. A
    // negative LastPar below the range's end is refused.
    if (section.LastPar != end.Par)
        return section.LastPar < end.Par && section.LastPar >= 0;
    const TPar *par = doc.ParagraphAt(end.Par);
    return par && end.Offset >= par->Length();
}

void DocxWriteSectPr(TDocxWriterState &state, const TSection &section, TXML *parent)
{
    TDoc &doc = state.Context.Doc;
    doc.UpdateSectionRanges(); // the break type below is found by the section's index
    const TPageSetup &page = section.PageSetup;
    TXML *sectPr = TXML::AddWordElement(parent, "sectPr");
    TXML *size = TXML::AddWordElement(sectPr, "pgSz");
    TXML::AddWordAttributeInt(size, "w", page.PageWidth);
    TXML::AddWordAttributeInt(size, "h", page.PageHeight);
    if (page.Orientation == poLandscape)
        TXML::AddWordAttribute(size, "orient", "landscape");
    TXML *margins = TXML::AddWordElement(sectPr, "pgMar");
    TXML::AddWordAttributeInt(margins, "top", page.TopMargin);
    TXML::AddWordAttributeInt(margins, "right", page.RightMargin);
    TXML::AddWordAttributeInt(margins, "bottom", page.BottomMargin);
    TXML::AddWordAttributeInt(margins, "left", page.LeftMargin);
    TXML::AddWordAttributeInt(margins, "header", page.HeaderDistance);
    TXML::AddWordAttributeInt(margins, "footer", page.FooterDistance);
    // Without titlePg a reader ignores the first-page header and footer, even though
    // WriteHeaderFooter still writes their references.
    if (page.DifferentFirstPage)
        TXML::AddWordElement(sectPr, "titlePg");
    WriteColumns(sectPr, section.Format);
    // The model keeps the break type with the section before the break, DOCX with the one after
    // it. Section 2 therefore takes its type from section 1, and section 0 has none. Index may
    // equal the number of sections, since Index - 1 is the position read.
    if (section.Index > 0 && static_cast<size_t>(section.Index) <= doc.Sections().size())
        if (const char *type =
                NameOf(kBreakTypes, doc.Sections()[section.Index - 1]->Format.BreakFlag))
            DocxAddVal(sectPr, "type", type);
    if (page.SuppressEndnotes)
        TXML::AddWordElement(sectPr, "noEndnote");
    TXML *numbers = TXML::AddWordElement(sectPr, "pgNumType");
    if (const char *format = NameOf(kPageNumberFormats, section.PageNumberFormat))
        TXML::AddWordAttribute(numbers, "fmt", format);
    // -1 means that page numbers run on from the previous section, which DOCX expresses by a
    // missing start.
    AddIntIf(numbers, "start", section.PageNumberStart, section.PageNumberStart != -1);
    WriteNoteProps(sectPr, "footnotePr", section.Footnotes);
    WriteNoteProps(sectPr, "endnotePr", section.Endnotes);
    WriteLineNumbers(sectPr, page);
    for (int slot :
         {hfEvenHeader, hfOddHeader, hfEvenFooter, hfOddFooter, hfFirstHeader, hfFirstFooter})
        WriteHeaderFooter(state, section, slot, sectPr);
}
