/*
 * Replaces a range by deleting it and inserting new text at its start, with both steps in one
 * field fix-up. Both entry points clamp the end of the range, then hand ReplaceRange a callback
 * that does the insertion between deletion and the end of the fix-up. Plain text also takes over
 * the format of the replaced text and can keep paragraph formats and a drop cap, while fragment
 * text goes in as it is. The steps share the document's TypingFormat and caret, so their order
 * matters.
 */
#include "editing/text/TextReplacement.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/DocumentFields.h"
#include "document/selection/InputLanguage.h"
#include "document/selection/SelectionFormats.h"
#include "document/undo/UndoRedo.h"
#include "editing/DropCapOperations.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextEditSeams.h"
#include "editing/text/TextEditStateFlags.h"
#include "editing/text/TextInsertion.h"

#include <algorithm>
#include <vector>

namespace {

// The end never passes the story's last mark, unless with 0x100 whole
// trailing paragraphs are replaced (the deletion then decides about the mark).
void ClampEnd(TDoc &doc, const TTextPos &start, TTextPos &end, int32_t flags)
{
    auto story = doc.StoryOfPar(start.Par);
    int32_t last = doc.StoryLastPar(story);
    int32_t length = doc.ParagraphAt(last)->Length();
    // Already in front of the last mark, so nothing to clamp.
    if (end.Par < last || (end.Par == last && end.Offset < length))
        return;
    SetPos(last, length, end);
    // The mark may stay in the range only when the replacement starts at a paragraph start that is
    // not the story's first.
    if ((flags & dfLastMarkWithWholePars) && start.Offset == 0 &&
        start.Par != doc.StoryFirstPar(story)) {
        doc.UpdateSectionRanges();
        TSection *section = story == spMain ? doc.SectionOfPar(start.Par) : nullptr;
        // In a main story with two or more sections, a range starting at the first paragraph of
        // its section still loses the mark. In other stories section is null, so the mark stays
        // in.
        if (doc.Sections().size() < 2 || !section || section->FirstPar != start.Par)
            return;
    }
    // Steps in front of the mark: in a last paragraph of length 6, an end at 6 or beyond becomes
    // 5.
    --end.Offset;
}

bool HasParagraphEnd(const TMemory &text)
{
    // Offsets are bytes, two to a UTF-16 unit; an odd last byte is not read.
    for (int32_t at = 0; at + 1 < text.Size(); at += 2) {
        char16_t unit = UnitAt(text.Data(), at);
        if (unit == u'\r' || unit == u'\n')
            return true;
    }
    return false;
}

void RestoreParFormats(TDoc &doc, const std::vector<TParAttrs> &formats, int32_t first)
{
    if (formats.empty())
        return;
    for (int32_t par = first; par <= doc.Caret.Par; ++par) {
        // Paragraphs beyond the saved formats repeat the last one: with 2 formats and 4 paragraphs
        // the indexes are 0, 1, 1, 1. The loop ends at the caret, so the caret must still be at
        // the end of the new text.
        size_t i = std::min(static_cast<size_t>(par - first), formats.size() - 1);
        TTextRange range;
        MakeParRange(doc, range, par);
        FormatParagraphs(doc, nullptr, &range, formats[i]);
    }
}

// Deletes start..end and runs insert at start inside one field fix-up; the text after the
// range keeps the format it had.
template <class Insert>
void ReplaceRange(TDoc &doc, const TTextPos &start, const TTextPos &end, int32_t flags,
                  Insert &&insert)
{
    TypingFormats &formats = doc.TypingFormat;
    // Read once, so that the begin and the end of the fix-up stay paired even if the flag changes
    // in between.
    bool fixup = !doc.StateFlag(sfReplaceWithoutFixup);
    doc.SetStateFlag(sfReplacing, true);
    if (fixup)
        BeginFieldFixup(doc, start, end, false);
    // Spaces are left to the insertion, which gets the flags unmasked.
    DeleteText(doc, nullptr, start, end, flags & ~dfAdjustSpaces);
    formats.After = formats.RangeEnd;
    // At offset 0 no text of the paragraph stands before the gap, so the format before it is taken
    // from the range end too.
    if (start.Offset == 0)
        formats.Before = formats.RangeEnd;
    {
        // The fix-up opened above covers the insertion, which must not run its own.
        StateFlagScope scope(doc, {sfInsertWithoutFixup});
        insert();
    }
    doc.SetStateFlag(sfReplacing, false);
    if (fixup)
        EndFieldFixup(doc, start, doc.Caret);
}

} // namespace

void ReplaceRangeWithText(TDoc &doc, TTextPos start, TTextPos end, const TMemory &text,
                          int32_t flags)
{
    TextEditSeams &seams = GetTextEditSeams();
    ClampEnd(doc, start, end, flags);
    const std::optional<PendingDropCap> dropCap = SuspendDropCap(doc, start);
    std::vector<TParAttrs> saved;
    // Copied now because the deletion joins these paragraphs. Without a paragraph end in the new
    // text, or with a range inside one paragraph, there is nothing to spread the formats over.
    if (doc.StateFlag(sfKeepParFormatsOnReplace) && end.Par > start.Par && HasParagraphEnd(text)) {
        for (int32_t par = start.Par; par <= end.Par; ++par)
            saved.push_back(doc.ParagraphAt(par)->Attrs());
    }
    if (!doc.StateFlag(sfNoHyperlinkTextFormat))
        seams.FormatHyperlinkText(doc, {start, end});
    TypingFormats &formats = doc.TypingFormat;
    UpdateTypingFormat(doc, formats, start, 1);
    // Kept aside because the callback overwrites Typing with the format of the range start.
    int32_t highlight = formats.Typing[caHighlight];
    ReplaceRange(doc, start, end, flags, [&] {
        // The new text looks like the text it replaces.
        if (!doc.StateFlag(sfTypingAtParEnd)) {
            formats.Typing = formats.RangeStart;
            formats.Typing[caHighlight] = highlight;
            int32_t language = GetInputLanguage(doc);
            // A negative or unset input language leaves the language of the replaced text.
            if (language >= 0 && language != kUnsetCharAttr)
                formats.Typing[caLanguage] = language;
        }
        InsertFormattedFragment(doc, text, start, flags);
    });
    RestoreParFormats(doc, saved, start.Par);
    RestoreDropCap(doc, dropCap);
    // Drops the selection the update would otherwise set.
    if (!(flags & ifSelectInserted))
        ResetFragment(*CurrentPostActions(doc).Selection);
}

// The text brings its own codes, so neither the typing format nor hyperlink, drop cap and
// paragraph formats are handled here.
void ReplaceRangeWithFragment(TDoc &doc, TTextPos start, TTextPos end, const TMemory &text,
                              int32_t parEnds, int32_t flags)
{
    ClampEnd(doc, start, end, flags);
    ReplaceRange(doc, start, end, flags, [&] {
        InsertFragment(doc, text, start, parEnds, doc.StoryOfPar(start.Par), flags);
    });
    if (!(flags & ifSelectInserted))
        ResetFragment(*CurrentPostActions(doc).Selection);
}
