// Formats become classes: the paragraph and character formats of every slot (body text,
// Heading 1-9) are counted over the whole document by the same walk that later writes the
// text, so the class numbers the style sheet gives are the ones the chapters use.
#include "output/EpubFormats.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/UnderlineStyle.h"
#include "document/styles/TStyle.h"
#include "files/ExportLayout.h"
#include "foundation/fonts/TFontManager.h"
#include "output/EpubLists.h"
#include "output/EpubParWalker.h"

#include <cstring>

using epub_formats::NormalizedPar;
using epub_lists::FindListItems;
using epub_lists::IsListItem;
using epub_walk::ParWalker;

namespace epub_formats {
namespace {

// Compares the whole records byte by byte, underline attributes included. EmptyRecord zeroes the
// memory before it is filled, so leftover bytes cannot make equal records differ.
bool SameExceptUnderlines(const TEpubCharRecord &a, const TEpubCharRecord &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// Gives null for an unset font or when no font manager exists, so callers have to test the result,
// as IsSymbolFontHandle does.
const TRegFont *FontEntry(int32_t font)
{
    if (font == kUnsetCharAttr || !FontManagerExists())
        return nullptr;
    return FontManager().Font(static_cast<ObjectHandle>(font));
}

bool IsSymbolFontHandle(int32_t font)
{
    const TRegFont *entry = FontEntry(font);
    return entry && entry->symbol;
}

TEpubCharRecord EmptyRecord()
{
    TEpubCharRecord record;
    std::memset(&record, 0, sizeof record);
    ClearCharAttrs(record.Attrs);
    record.LineHeight = kUnsetLineHeight;
    return record;
}

// Folds attributes into simpler ones and unsets the originals, so runs that come out alike in the
// book share one record. With FontSave 0 the font is dropped too, and runs that differ only in
// font become equal.
TEpubCharRecord NormalizedRecord(const TEpubRun &run, const TCharAttrs &raw, int32_t lineHeight)
{
    TEpubCharRecord record = EmptyRecord();
    TCharAttrs &a = record.Attrs;
    a = raw;
    if (run.Settings.FontSave == 0)
        a[caFont] = kUnsetCharAttr;
    if (a[caDoubleStrike] > 0)
        a[caStrike] = 1;
    if (a[caShadow] > 0)
        a[caBold] = 1;
    if (a[caColor] == kAutoColor || a[caEmboss] > 0 || a[caEngrave] > 0)
        a[caColor] = 0;
    // Has to follow the tests above, which still read these attributes. A run with double strike 1
    // and strike unset leaves here with strike 1 and double strike unset.
    for (int code : {caDoubleStrike, caUnderlineColor, caCharStyle, caSmallCaps, caAllCaps,
                     caShadow, caOutline, caEmboss, caEngrave, caScale, caKerning, caLanguage})
        a[code] = kUnsetCharAttr;
    record.LineHeight = lineHeight;
    return record;
}

// The spacing counts only when pfLineMultiple is 1 and a spacing is set. Other paragraphs get
// kUnsetLineHeight, the lowest int32_t, which stays distinct from a spacing of 0.
int32_t LineHeightOf(const TPar &par)
{
    const TParAttrs &attrs = par.Attrs();
    if (GetParAttr(attrs, pfLineMultiple) == 1 && !IsParAttrUnset(attrs, pfLineSpacing))
        return GetParAttr(attrs, pfLineSpacing);
    return kUnsetLineHeight;
}

// Starts from cleared attributes and copies a fixed choice of fields, so paragraphs that differ in
// something else, such as their list handle, count as one format.
TParAttrs NormalizedPar(TEpubRun &run, int32_t par)
{
    const TParAttrs &source = run.Doc.ParagraphAt(par)->Attrs();
    TParAttrs attrs;
    ClearParAttrs(attrs);
    for (int field :
         {pfFirstIndent, pfLeftIndent, pfLineSpacing, pfLineMultiple, pfRightIndent, pfAlignment,
          pfKeepWithNext, pfKeepTogether, pfWidowControl, pfSpaceBefore, pfSpaceAfter})
        CopyParAttr(attrs, field, source);
    // Replaces the spaces copied by the loop with the laid-out ones, so it must come after the
    // loop.
    SetParAttr(attrs, pfSpaceBefore, LaidOutParSpace(run.Doc, par, true));
    SetParAttr(attrs, pfSpaceAfter, LaidOutParSpace(run.Doc, par, false));
    // Comes last, so that a full-page paragraph is centred without space around it whatever its
    // own attributes say.
    if (run.FullPagePars.count(par)) {
        SetParAttr(attrs, pfSpaceBefore, 0);
        SetParAttr(attrs, pfSpaceAfter, 0);
        SetParAttr(attrs, pfAlignment, alCentre);
    }
    return attrs;
}

// A nonzero vertical position asks for a class even when the slot base has the same value;
// otherwise the record needs one as soon as it differs from the base.
bool NeedsClass(const TEpubSlot &slot, const TEpubCharRecord &record)
{
    if (!slot.HasBase)
        return true;
    if (record.Attrs[caVerticalPos] != kUnsetCharAttr && record.Attrs[caVerticalPos] != 0)
        return true;
    return !SameExceptUnderlines(slot.Base, record);
}

} // namespace epub_formats

// Gives 0 for anything but the nine built-in headings, also when the paragraph or its style is
// null. The result serves as index into run.Slots, where 0 is the body text.
int32_t EpubHeadingNumber(const TDoc &doc, int32_t par)
{
    const TPar *p = doc.ParagraphAt(par);
    const TStyle *style = p ? p->GetStyle() : nullptr;
    if (!style || !style->IsHeading() || style->BuiltInId < bsHeading1 ||
        style->BuiltInId > bsHeading1 + 8)
        return 0;
    return style->BuiltInId;
}

int32_t EpubSlotOfPar(const TDoc &doc, int32_t par)
{
    return EpubHeadingNumber(doc, par);
}

// Falls back to 24 when the slot has no base or the base size is unset, zero or negative, so the
// result is always positive.
int32_t EpubSlotBaseSize(const TEpubRun &run, int32_t par)
{
    const TEpubSlot &slot = run.Slots[static_cast<size_t>(EpubSlotOfPar(run.Doc, par))];
    const int32_t size = slot.HasBase ? slot.Base.Attrs[caSize] : kUnsetCharAttr;
    return size == kUnsetCharAttr || size <= 0 ? 24 : size;
}

namespace {

// Counts the paragraph format directly and leaves the character formats to the walker.
// FindListItems must have run before, because IsListItem reads its result.
void CollectParagraph(TEpubRun &run, int32_t par)
{
    TPar &p = *run.Doc.ParagraphAt(par);
    p.NormalizeCodes();
    const int32_t slot = EpubSlotOfPar(run.Doc, par);
    const TParAttrs attrs = NormalizedPar(run, par);
    run.Slots[static_cast<size_t>(slot)].Pars.Add(&attrs, 1);
    ParWalker walker(run, par, true);
    // The HTML list supplies the label of a list item, so that label is not walked as text.
    if (!IsListItem(run, par))
        walker.WriteLabel(p);
    walker.Walk(p);
    walker.Finish();
}

} // namespace

void CollectEpubFormats(TEpubRun &run)
{
    TDoc &doc = run.Doc;
    FindListItems(run);
    const int32_t last = doc.StoryLastPar(spEndnotes);
    for (int32_t par = 0; par <= last && par < doc.ParagraphCount(); ++par)
        CollectParagraph(run, par);
    // Slot bases and the records in table order.
    for (TEpubSlot &slot : run.Slots) {
        if (slot.Chars.Count() == 0 && slot.Pars.Count() == 0)
            continue;
        // The tables are rebuilt so that a base without decorations can stand first.
        const void *most = slot.Chars.MostFrequent();
        // The result is null when a slot has counted paragraph formats but no character formats;
        // such a slot is given no base here.
        if (most) {
            std::memcpy(&slot.Base, most, sizeof slot.Base);
            slot.HasBase = true;
            TEpubCharRecord plain = slot.Base;
            const bool decorated =
                (plain.Attrs[caUnderline] != kUnsetCharAttr &&
                 plain.Attrs[caUnderline] != UnderlineNumber(TUnderlineStyle::None)) ||
                (plain.Attrs[caStrike] != kUnsetCharAttr && plain.Attrs[caStrike] != 0) ||
                (plain.Attrs[caHighlight] != kUnsetCharAttr &&
                 plain.Attrs[caHighlight] != kAutoColor);
            // Keeps decorations out of the base. If underlined text is the most frequent, the base
            // becomes the same record without underline, and NeedsClass then answers true for the
            // underlined runs.
            if (decorated) {
                plain.Attrs[caUnderline] = UnderlineNumber(TUnderlineStyle::None);
                plain.Attrs[caStrike] = 0;
                plain.Attrs[caHighlight] = kAutoColor;
                slot.Base = plain;
            }
        }
    }
}
