/*
 * Computes character and paragraph formats by replaying the attribute codes in paragraph text, and
 * builds the ranges that editing operations work on. UpdateTypingFormat picks one of three sources
 * (selection, given position, caret), fills the Typing, Before and After formats from it, and lets
 * the mouse mode override Typing last. The position lookups all end in GetParCharFormatAt, whose
 * drop cap and field rules are switched off by sfBeforeFieldRules. The common-format functions
 * share one paragraph walk and merge piece by piece, unsetting what differs.
 */
#include "document/selection/SelectionFormats.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/selection/InputLanguage.h"
#include "document/selection/SelectionServices.h"
#include "document/tables/TableQueries.h"
#include "document/undo/EditStateFlags.h"

#include <algorithm>

namespace {

constexpr int32_t kNoHighlight = static_cast<int32_t>(0xFF000000);

// Calls onCode(code, value, chars before it) for every code without a character position.
template <class OnCode> void WalkCodes(const TPar &par, OnCode &&onCode)
{
    int32_t pos = 0;
    int32_t chars = 0;
    ParTextItem item;
    while (NextTextItem(par.Text(), pos, item)) {
        // Text holds two bytes a character, so a 10-byte item adds 5. A code that is itself a
        // character adds 1 and is not reported.
        if (!item.IsCode)
            chars += item.Bytes / 2;
        else if (IsCharCode(item.Code))
            ++chars;
        else
            onCode(item.Code, item.Value, chars);
    }
}

// The format over chars [start, end) of one paragraph: attributes that change unset.
void PieceCharFormat(TPar &par, int32_t start, int32_t end, TCharAttrs &out)
{
    par.NormalizeCodes();
    SetDefaultCharAttrs(out);
    TCharAttrs mixed{};
    WalkCodes(par, [&](uint8_t code, uint32_t value, int32_t chars) {
        // Codes up to start only set the opening value; a later one with another value marks the
        // attribute mixed. With start 2 and end 5, a code at 2 is the base, one at 4 can mix, and
        // one at 5 is outside.
        if (!IsAttrCode(code) || chars >= end)
            return;
        if (chars > start && out[code] != static_cast<int32_t>(value))
            mixed[code] = 1;
        out[code] = static_cast<int32_t>(value);
    });
    // Unset only after the walk, because out has to keep the running value that the comparisons
    // use. An attribute that changes and changes back stays mixed.
    for (int n = 0; n < kCharAttrCount; ++n)
        if (mixed[n])
            out[n] = kUnsetCharAttr;
}

// Splits ranges into one piece a paragraph: {2,5} to {4,3} gives paragraph 2 from 5 to its length,
// 3 whole, and 4 from 0 to 3. When fragment is given, range is ignored. Paragraphs past the
// document's end are not visited.
template <class OnPiece>
void ForEachParPiece(const TDoc &doc, const TCompoundFragment *fragment, const TTextRange &range,
                     OnPiece &&onPiece)
{
    auto visit = [&](const TTextRange &r) {
        for (int32_t p = r.Start.Par; p <= r.End.Par && p < doc.ParagraphCount(); ++p) {
            int32_t start = p == r.Start.Par ? r.Start.Offset : 0;
            int32_t end = p == r.End.Par ? r.End.Offset : doc.ParagraphAt(p)->Length();
            if (!IsRowEndPar(doc, p))
                onPiece(p, start, end);
        }
    };
    if (!fragment) {
        visit(range);
        return;
    }
    for (int32_t i = 0; i < fragment->Count(); ++i)
        visit(*fragment->GetRange(i));
}

// The character offset just outside the field ending or starting at the boundary.
int32_t OutsideOffset(TDoc &doc, int32_t par, const TTextRange &field, bool back)
{
    int32_t length = doc.ParagraphAt(par)->Length();
    int32_t at = back ? field.Start.Offset : field.End.Offset;
    // Steps over further fields that adjoin the edge, so the result does not land in a
    // neighbouring field. It stops at the paragraph's ends, at a field reaching into another
    // paragraph, or when the edge no longer moves; the guard bounds the number of steps.
    for (int guard = 0; guard < length + 1; ++guard) {
        TTextPos probe{par, back ? at - 1 : at};
        TTextRange outer;
        if (probe.Offset < 0 || probe.Offset >= length ||
            !FindField(doc, probe, &outer, kAnyFieldKind, kAnyFieldType, nullptr))
            break;
        if (back ? outer.Start.Par != par : outer.End.Par != par)
            break;
        int32_t next = back ? outer.Start.Offset : outer.End.Offset;
        if (next == at)
            break;
        at = next;
    }
    // A format lookup reads the character before its offset, so going forward needs one more. A
    // field ending at 7 with no neighbour gives 8, which reads character 7; going back from a
    // field starting at 3 gives 3, which reads character 2.
    return back ? at : std::min(at + 1, length);
}

// Replaces single attributes in out when offset a is exactly a field's end, or is 0 with the field
// starting the paragraph and ending in it. Anywhere else, inside a field included, out stays as
// the caller filled it.
void ApplyFieldBoundaryRules(TDoc &doc, int32_t par, int32_t a, TCharAttrs &out)
{
    TTextRange field;
    ObjectHandle handle =
        FindField(doc, {par, std::max(a - 1, 0)}, &field, kAnyFieldKind, kAnyFieldType, nullptr);
    const TField *f = doc.Field(handle);
    if (!f)
        return;
    bool atStart = a == 0 && PosEqual(field.Start, {par, 0}) && field.End.Par == par;
    bool atEnd = a > 0 && PosEqual(field.End, {par, a});
    if (!atStart && !atEnd)
        return;
    // The format before the field is preferred. The one after it serves when a is 0 or the field
    // began in an earlier paragraph, since then this paragraph has no text before the field.
    bool back = a > 0 && field.Start.Par == par;
    TCharAttrs outside;
    doc.ParagraphAt(par)->GetCharFormatAt(OutsideOffset(doc, par, field, back), outside);
    if (f->Kind == fkNoteReference || f->Kind == fkNoteMark) {
        out[caVerticalPos] = outside[caVerticalPos];
    } else if (f->Kind == fkCode && f->Type == ftSymbol) {
        out[caFont] = outside[caFont];
    } else if (f->Kind == fkCode && f->Type == ftHyperlink) {
        out[caUnderline] = outside[caUnderline];
        out[caColor] = outside[caColor];
    }
}

// The field codes standing between the characters at offset - 1 and offset.
template <class OnCode> void CodesAtOffset(const TPar &par, int32_t offset, OnCode &&onCode)
{
    WalkCodes(par, [&](uint8_t code, uint32_t value, int32_t chars) {
        if (chars == offset)
            onCode(code, value);
    });
}

// Several codes can stand between the same two characters, so they are all looked at and one
// matching field end is enough.
bool EndsFieldOfTypingKind(TDoc &doc, const TPar &par, int32_t offset)
{
    bool found = false;
    CodesAtOffset(par, offset, [&](uint8_t code, uint32_t value) {
        const TField *f = doc.Field(static_cast<ObjectHandle>(value));
        if (code == icFieldEnd && f &&
            (f->Kind == fkCode || f->Kind == fkNoteReference || f->Kind == fkNoteMark))
            found = true;
    });
    return found;
}

// Accepts a field of any kind, unlike EndsFieldOfTypingKind.
bool BeginsField(const TPar &par, int32_t offset)
{
    bool found = false;
    CodesAtOffset(par, offset, [&](uint8_t code, uint32_t) { found |= code == icFieldBegin; });
    return found;
}

// Turns sfBeforeFieldRules on around the lookup, which then returns the plain format of the
// character before offset, without drop cap or field rules.
void FormatWithout88(TDoc &doc, int32_t par, int32_t offset, TCharAttrs &out)
{
    StateFlagScope scope(doc, {sfBeforeFieldRules});
    GetParCharFormatAt(doc, par, offset, out);
}

// Both -1 and kUnsetCharAttr leave the language already in typing.
void SetTypingLanguage(TDoc &doc, TCharAttrs &typing)
{
    const int32_t language = GetInputLanguage(doc);
    if (language >= 0 && language != kUnsetCharAttr)
        typing[caLanguage] = language;
}

// Works from the first range only. Typing takes the format at the range's start, or at the end of
// its last paragraph when sfTypingAtParEnd is on.
void TypingFromSelection(TDoc &doc, TypingFormats &f)
{
    const TTextRange &r = *doc.Selection().GetRange(0);
    if (doc.StateFlag(sfTypingAtParEnd))
        GetParCharFormatAt(doc, r.End.Par, doc.ParagraphAt(r.End.Par)->Length(), f.Typing);
    else
        GetCharFormatAt(doc, r.Start, f.Typing);
    // At offset 0 the paragraph has no character before the selection, so Before gets the
    // defaults.
    if (r.Start.Offset > 0)
        f.Before = f.Typing;
    else
        SetDefaultCharAttrs(f.Before);
    // After describes the first character behind the selection. If the range ends at the length of
    // paragraph 4, this moves to paragraph 5, and the lookup at offset 1 reads its first
    // character. The move is not made from the last main-text paragraph on.
    TTextPos after = r.End;
    if (after.Offset >= doc.ParagraphAt(after.Par)->Length() &&
        after.Par < doc.StoryLastPar(spMain))
        SetPos(after.Par + 1, 0, after);
    GetParCharFormatAt(doc, after.Par, after.Offset + 1, f.After);
    // A highlight that varies over the selection counts as none.
    int32_t common = doc.SelectionCharFormat[caHighlight];
    f.Typing[caHighlight] = common != kUnsetCharAttr ? common : kNoHighlight;
}

// Before and After get the same plain format, while Typing goes through the field rules.
void TypingAtPosition(TDoc &doc, TypingFormats &f, const TTextPos &pos)
{
    FormatWithout88(doc, pos.Par, pos.Offset, f.Before);
    f.After = f.Before;
    GetCharFormatAt(doc, pos, f.Typing);
    // The highlight comes from the character after the position, so text typed right behind a
    // highlighted run does not extend it.
    if (pos.Offset < doc.ParagraphAt(pos.Par)->Length()) {
        TCharAttrs next;
        GetParCharFormatAt(doc, pos.Par, pos.Offset + 1, next);
        f.Typing[caHighlight] = next[caHighlight];
    }
}

// Starts from the stored selection format, not from a lookup, so formatting chosen at the caret
// without text is kept. With sfTypingAtParEnd the later lookup overwrites everything, the input
// language included.
void TypingAtCaret(TDoc &doc, TypingFormats &f)
{
    const TTextPos caret = doc.Caret;
    TPar &par = *doc.ParagraphAt(caret.Par);
    f.Typing = doc.SelectionCharFormat;
    SetTypingLanguage(doc, f.Typing);
    if (doc.StateFlag(sfTypingAtParEnd))
        GetParCharFormatAt(doc, caret.Par, par.Length(), f.Typing);
    // A field end is tested before a field beginning, so between two adjoining fields the one that
    // ends decides.
    if (caret.Offset > 0 && EndsFieldOfTypingKind(doc, par, caret.Offset)) {
        FormatWithout88(doc, caret.Par, caret.Offset, f.Before);
        FormatWithout88(doc, caret.Par, caret.Offset + 1, f.After);
    } else if (BeginsField(par, caret.Offset)) {
        // Offset + 1 reads the first character inside the field. At offset 0 nothing precedes it,
        // so Before copies After.
        FormatWithout88(doc, caret.Par, caret.Offset + 1, f.After);
        if (caret.Offset == 0)
            f.Before = f.After;
        else
            GetParCharFormatAt(doc, caret.Par, caret.Offset - 1, f.Before);
    } else if (doc.StateFlag(sfKeepTypingFormat)) {
        GetCharFormatAt(doc, caret, f.Before);
        f.After = f.Before;
    } else {
        f.Before = doc.SelectionCharFormat;
        GetCharFormatAt(doc, caret, f.After);
    }
    // A highlight continues only if the next character has it too. In a paragraph of length 10, a
    // caret at 8 reads character 8, while at 9 or 10 the highlight is dropped.
    int32_t highlight = f.Typing[caHighlight];
    if (highlight != kUnsetCharAttr && highlight != kNoHighlight) {
        TCharAttrs next;
        if (caret.Offset < par.Length() - 1) {
            GetParCharFormatAt(doc, caret.Par, caret.Offset + 1, next);
            f.Typing[caHighlight] = next[caHighlight];
        } else {
            f.Typing[caHighlight] = kNoHighlight;
        }
    }
}

// Runs after the typing format is complete, so the active mouse tool wins. The brush overlay may
// bring its own language, hence the input language is set again after it.
void ApplyMouseMode(TDoc &doc, TCharAttrs &typing)
{
    SelectionServices &services = GetSelectionServices();
    switch (services.MouseMode()) {
    case kMouseModeFormatBrush:
        if (const TCharAttrs *brush = services.FormatBrushCharFormat())
            OverlayCharAttrs(typing, *brush);
        SetTypingLanguage(doc, typing);
        break;
    case kMouseModeHighlight:
        typing[caHighlight] = services.HighlightColor();
        break;
    case kMouseModeFontColor:
        typing[caColor] = services.FontColor();
        break;
    default:
        break;
    }
}

// The result is clamped to existing paragraphs: a negative par with pos in paragraph 0 gives -1,
// then 0. The document must have at least one paragraph.
void ResolvePar(const TDoc &doc, const TTextPos &pos, int32_t &par)
{
    if (par < 0)
        par = pos.Par - 1;
    par = std::clamp(par, 0, doc.ParagraphCount() - 1);
}

} // namespace

void GetCommonParFormat(const TDoc &doc, const TCompoundFragment *fragment, const TTextRange &range,
                        TParAttrs &out)
{
    bool first = true;
    ForEachParPiece(doc, fragment, range, [&](int32_t p, int32_t, int32_t) {
        const TParAttrs &attrs = doc.ParagraphAt(p)->Attrs();
        if (first)
            out = attrs;
        else
            MarkDifferingParFields(out, attrs);
        first = false;
    });
    // Reached with no paragraph visited, for example when the range holds only end-of-row
    // paragraphs.
    if (first)
        SetDefaultParAttrs(out);
}

void GetCommonCharFormat(const TDoc &doc, const TCompoundFragment *fragment,
                         const TTextRange &range, TCharAttrs &out)
{
    bool first = true;
    ForEachParPiece(doc, fragment, range, [&](int32_t p, int32_t start, int32_t end) {
        TPar &par = *doc.ParagraphAt(p);
        if (par.Length() == 0)
            return;
        TCharAttrs piece;
        // An empty piece is widened to one character, so 4 to 4 is read as 4 to 5 and still takes
        // in the codes standing at 4.
        PieceCharFormat(par, start, std::max(end, start + 1), piece);
        if (first)
            out = piece;
        else
            MarkDifferingCharAttrs(out, piece);
        first = false;
    });
    if (first)
        SetDefaultCharAttrs(out);
}

void GetParCharFormatAt(TDoc &doc, int32_t par, int32_t offset, TCharAttrs &out)
{
    TPar &p = *doc.ParagraphAt(par);
    p.GetCharFormatAt(offset, out);
    if (doc.StateFlag(sfBeforeFieldRules))
        return;
    // Directly behind a drop cap the character before is the cap itself, so the format of the
    // following character is used instead.
    if (ObjectHandle dropCap = doc.DropCapOfPar(par)) {
        TTextRange capRange;
        if (GetFieldRange(doc, dropCap, capRange) && PosEqual(capRange.End, {par, offset}))
            p.GetCharFormatAt(offset + 1, out);
    }
    ApplyFieldBoundaryRules(doc, par, offset, out);
}

void GetCharFormatAt(TDoc &doc, const TTextPos &pos, TCharAttrs &out)
{
    GetParCharFormatAt(doc, pos.Par, pos.Offset, out);
}

int32_t GetFontAt(TDoc &doc, int32_t par, int32_t offset)
{
    TCharAttrs attrs;
    GetParCharFormatAt(doc, par, offset, attrs);
    return attrs[caFont];
}

// A selection is used only with flag 0, and pos is then ignored. Flag 1, or a pos other than the
// caret, reads the formats at pos; otherwise the caret's own rules apply. A pos past the last
// paragraph is first moved to the document's end.
void UpdateTypingFormat(TDoc &doc, TypingFormats &formats, TTextPos pos, int flag)
{
    int32_t last = doc.ParagraphCount() - 1;
    if (pos.Par > last)
        SetPos(last, doc.ParagraphAt(last)->Length(), pos);
    bool selected = !IsFragmentEmpty(&doc.Selection());
    if (flag == 0 && selected)
        TypingFromSelection(doc, formats);
    else if (flag == 1 || !PosEqual(pos, doc.Caret))
        TypingAtPosition(doc, formats, pos);
    else
        TypingAtCaret(doc, formats);
    ApplyMouseMode(doc, formats.Typing);
}

// Offset + 1 reads the character after each end: the first one inside the range and the first one
// behind it. Call it while the range's text still exists.
void SaveRangeEndFormats(TDoc &doc, TypingFormats &formats, const TTextRange &range)
{
    StateFlagScope scope(doc, {sfBeforeFieldRules});
    GetParCharFormatAt(doc, range.Start.Par, range.Start.Offset + 1, formats.RangeStart);
    GetParCharFormatAt(doc, range.End.Par, range.End.Offset + 1, formats.RangeEnd);
}

// A paragraph of length 6 gives offset 5; an empty one stays at 0.
void SetPosBeforeParMark(const TDoc &doc, TTextPos &pos, int32_t par)
{
    ResolvePar(doc, pos, par);
    SetPos(par, std::max(doc.ParagraphAt(par)->Length() - 1, 0), pos);
}

void SetPosAtParEnd(const TDoc &doc, TTextPos &pos, int32_t par)
{
    ResolvePar(doc, pos, par);
    SetPos(par, doc.ParagraphAt(par)->Length(), pos);
}

void MakeParRange(const TDoc &doc, TTextRange &range, int32_t par)
{
    MakeRange(par, 0, par, doc.ParagraphAt(par)->Length(), range);
}

void MakeDocumentRange(const TDoc &doc, TTextRange &range)
{
    int32_t last = doc.ParagraphCount() - 1;
    MakeRange(0, 0, last, doc.ParagraphAt(last)->Length(), range);
}

void MakeStoryRange(const TDoc &doc, uint8_t story, TTextRange &range)
{
    auto part = static_cast<TStoryPart>(story);
    int32_t last = doc.StoryLastPar(part);
    MakeRange(doc.StoryFirstPar(part), 0, last, doc.ParagraphAt(last)->Length(), range);
}

void MakeMainTextRange(const TDoc &doc, TTextRange &range)
{
    MakeStoryRange(doc, spMain, range);
}

bool MakeEditedHeaderFooterRange(TDoc &doc, TTextRange &range)
{
    return doc.EditedHeaderFooter != kNoHandle && GetFieldRange(doc, doc.EditedHeaderFooter, range);
}

// Falls back to the whole story of the caret's paragraph when no header or footer range is
// available.
void MakeCurrentStoryRange(TDoc &doc, TTextRange &range)
{
    if (!MakeEditedHeaderFooterRange(doc, range))
        MakeStoryRange(doc, doc.StoryOfPar(doc.Caret.Par), range);
}

// One unbroken span from paragraph 0 to the last endnote paragraph, where MakeStoriesFragment
// keeps a range for each story.
void MakeBodyAndNotesRange(TDoc &doc, TTextRange &range)
{
    if (MakeEditedHeaderFooterRange(doc, range))
        return;
    int32_t last = doc.StoryLastPar(spEndnotes);
    MakeRange(0, 0, last, doc.ParagraphAt(last)->Length(), range);
}

void MakeStoriesFragment(TDoc &doc, TCompoundFragment &fragment)
{
    TTextRange range;
    ResetFragment(fragment);
    if (MakeEditedHeaderFooterRange(doc, range)) {
        *fragment.GetRange(0) = range;
        return;
    }
    bool first = true;
    for (TStoryPart story : {spMain, spFootnotes, spEndnotes}) {
        if (doc.StoryCount(story) == 0)
            continue;
        MakeStoryRange(doc, story, range);
        // The first story with paragraphs overwrites range 0 of the reset fragment; appending it
        // would leave the reset range in front.
        if (first)
            *fragment.GetRange(0) = range;
        else
            fragment.InsertRange(fragment.Count(), range);
        first = false;
    }
}

std::unique_ptr<TCompoundFragment> SelectionOrCaretPar(const TDoc &doc)
{
    auto fragment = AcquireFragment();
    if (!IsFragmentEmpty(&doc.Selection())) {
        fragment->Assign(doc.Selection());
    } else {
        TTextRange range;
        MakeParRange(doc, range, doc.Caret.Par);
        *fragment->GetRange(0) = range;
    }
    return fragment;
}

int32_t SelectionFirstPar(const TDoc &doc)
{
    return IsFragmentEmpty(&doc.Selection()) ? doc.Caret.Par
                                             : doc.Selection().GetRange(0)->Start.Par;
}
