// Applying a list (ocApplyList): the selected paragraphs join the list in runs, typed labels
// at their starts are taken away, and a multi-level list takes its levels from the
// paragraphs' indents.
#include "editing/lists/ListOperations.h"

#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/TypedListNumber.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/TCompoundFragment.h"
#include "document/styles/TStyle.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/UndoRedo.h"
#include "editing/lists/ListQueries.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/text/TextDeletion.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// A typed number may be up to 12 characters long; with the first tab or space at offset 13, the
// paragraph keeps its text.
constexpr int32_t kTypedNumberReach = 12; // the separator's last offset

bool StyleCarriesList(const TPar &par)
{
    const TStyle *style = par.GetStyle();
    return style && style->HasList();
}

bool HasList(const TPar &par)
{
    return par.Attrs().List > 0;
}

bool IsTypedBullet(char16_t c)
{
    switch (c) {
    case u'*':
    case u'>':
    case u'\u2022':
    case u'\u000C': // non-breaking hyphen
    case u'\u000F': // optional hyphen
    case u'-':
    case u'\u2010':
    case u'\u2011':
    case u'\u2013':
    case u'\u2014':
    case u'\u2015':
        return true;
    default:
        return false;
    }
}

bool FirstCharInSymbolFont(TDoc &doc, int32_t par)
{
    // The flag holds only while the format is read. An unset font is ruled out before its value is
    // used to look up a font.
    StateFlagScope beforeRules(doc, {sfBeforeFieldRules});
    TCharAttrs format;
    GetParCharFormatAt(doc, par, 1, format);
    return format[caFont] != kUnsetCharAttr && doc.IsSymbolFont(format[caFont]);
}

// How many characters of a typed label begin the paragraph; 0 for none.
int32_t TypedLabelLength(TDoc &doc, int32_t i)
{
    const TPar &par = *doc.ParagraphAt(i);
    std::u16string text;
    {
        ScopedPlainText plain(par);
        text = plain.Text();
    }
    // "*", a tab and "Milk" give 2, the bullet and its separator. The third character must be
    // above a space, so a bullet followed by two spaces does not count as a label here.
    if (text.size() >= 3 && (IsTypedBullet(text[0]) || FirstCharInSymbolFont(doc, i)) &&
        (text[1] == u'\t' || text[1] == u' ') && text[2] > u' ')
        return 2;
    // For "1.", a tab and "Milk" the separator is at 2, so "1." is tested and, if recognized, 3
    // characters are the label.
    const size_t separator = text.find_first_of(u"\t ");
    if (separator == std::u16string::npos || separator > kTypedNumberReach)
        return 0;
    std::vector<TTypedNumberCandidate> candidates;
    if (!RecognizeTypedListNumber(std::u16string_view(text).substr(0, separator), nullptr,
                                  candidates))
        return 0;
    return static_cast<int32_t>(separator) + 1;
}

// Deletes a typed label; the caret and selection stay on the same text.
void RemoveTypedLabel(TDoc &doc, int32_t par)
{
    const int32_t count = TypedLabelLength(doc, par);
    if (count == 0)
        return;
    // Caret and selection are copied before the deletion and put back afterwards, shifted by hand.
    // With a label of 3, a caret at offset 10 goes to 7, and one at offset 1, inside the label,
    // goes to 0.
    const TTextPos caret = doc.Caret;
    std::unique_ptr<TCompoundFragment> selection = CloneFragment(doc.Selection());
    DeleteText(doc, nullptr, {par, 0}, {par, count}, 0);
    doc.Caret = caret;
    if (caret.Par == par)
        doc.Caret.Offset = std::max(0, caret.Offset - count);
    selection->AdjustForEdit({par, 0}, count, 0);
    doc.Selection().Assign(*selection);
    ReleaseFragment(std::move(selection));
    doc.SetStateFlag(sfKeepCommonCharFormat, false);
    SaveSelectionForUpdate(doc);
}

bool AllEmpty(const TDoc &doc, const TCompoundFragment &ranges)
{
    for (int32_t r = 0; r < ranges.Count(); ++r) {
        const TTextRange &range = *ranges.GetRange(r);
        for (int32_t i = range.Start.Par; i <= range.End.Par; ++i) {
            // Length counts the paragraph mark, so an empty paragraph has length 1.
            if (doc.ParagraphAt(i)->Length() > 1)
                return false;
        }
    }
    return true;
}

int32_t IndentKey(const TParAttrs &attrs)
{
    // This is where the first line starts: a left indent of 720 with a first indent of -360 gives
    // 360, the same rank as a plain left indent of 360.
    return attrs.LeftIndent + attrs.FirstIndent;
}

// Paragraphs outside lists take the level of their indent's rank, when 2 to 8 indents
// occur.
void LevelsFromIndents(TDoc &doc, const TCompoundFragment &ranges)
{
    // Two passes are needed, because a rank is known only once the indents of all the ranges are
    // collected.
    std::vector<int32_t> pars;
    std::set<int32_t> keys;
    for (int32_t r = 0; r < ranges.Count(); ++r) {
        const TTextRange &range = *ranges.GetRange(r);
        for (int32_t i = range.Start.Par; i <= range.End.Par; ++i) {
            const TPar &par = *doc.ParagraphAt(i);
            if (HasList(par) || StyleCarriesList(par))
                continue;
            pars.push_back(i);
            keys.insert(IndentKey(par.Attrs()));
        }
    }
    // A single indent shows no hierarchy, and too many cannot be mapped to levels, so the
    // paragraphs then keep the levels they have.
    if (keys.size() < 2 || keys.size() > kListLevelCount - 1)
        return;
    for (int32_t i : pars) {
        TParAttrs record = AllUnsetParAttrs();
        // The set is sorted, so the rank is the position of the key: with keys 0, 360 and 720, a
        // paragraph at 360 gets level 1. Only the level is set in the record; the indents stay
        // unset.
        const auto rank =
            std::distance(keys.begin(), keys.find(IndentKey(doc.ParagraphAt(i)->Attrs())));
        record.ListLevel = static_cast<int8_t>(rank);
        TTextRange range;
        MakeParRange(doc, range, i);
        FormatParagraphs(doc, nullptr, &range, record);
    }
}

// The indents a run takes: those every paragraph of the list at the level shares in the
// story, else the level's own.
void RunIndents(TDoc &doc, ObjectHandle handle, const TAutoList &list, int32_t level,
                TParAttrs &record)
{
    TTextRange story;
    MakeCurrentStoryRange(doc, story);
    bool found = false;
    bool same = true;
    for (int32_t i = story.Start.Par; i <= story.End.Par && same; ++i) {
        const TParAttrs &attrs = doc.ParagraphAt(i)->Attrs();
        if (attrs.List != handle || (!list.SingleLevel && attrs.ListLevel != level))
            continue;
        // The record holds the indents of the previous match, so the first match has nothing to
        // compare with. After a mismatch its values are of no use and are overwritten by the
        // level's own below.
        if (found)
            same = attrs.FirstIndent == record.FirstIndent && attrs.LeftIndent == record.LeftIndent;
        record.FirstIndent = attrs.FirstIndent;
        record.LeftIndent = attrs.LeftIndent;
        found = true;
    }
    if (found && same)
        return;
    const TParAttrs &own = list.Levels[list.SingleLevel ? 0 : level].ParFormat;
    record.FirstIndent = own.FirstIndent;
    record.LeftIndent = own.LeftIndent;
}

bool Qualifies(const TPar &par, bool allEmpty)
{
    // Empty paragraphs between selected items stay out of the list, unless they are in a list
    // already or the whole selection is empty, as when a list is started on a blank line.
    return par.Length() > 1 || allEmpty || HasList(par);
}

void ApplyToRun(TDoc &doc, ObjectHandle handle, const TAutoList &list, int32_t first, int32_t last)
{
    TParAttrs record = AllUnsetParAttrs();
    record.List = handle;
    // The indents are looked up before the run joins, so paragraphs new to the list do not
    // influence them. The clamp keeps the first paragraph's level a valid index into Levels.
    RunIndents(
        doc, handle, list,
        std::clamp<int32_t>(doc.ParagraphAt(first)->Attrs().ListLevel, 0, kListLevelCount - 1),
        record);
    for (int32_t i = first; i <= last; ++i)
        RemoveTypedLabel(doc, i);
    // The range is built after the labels are gone, since removing one shortens the last
    // paragraph.
    const TTextRange range{{first, 0}, {last, doc.ParagraphAt(last)->Length()}};
    FormatParagraphs(doc, nullptr, &range, record);
}

void ApplyToRange(TDoc &doc, ObjectHandle handle, const TAutoList &list, const TTextRange &range,
                  bool allEmpty)
{
    for (int32_t i = range.Start.Par; i <= range.End.Par;) {
        const TPar &par = *doc.ParagraphAt(i);
        if (!Qualifies(par, allEmpty) || StyleCarriesList(par)) {
            ++i;
            continue;
        }
        int32_t last = i;
        // A run gets one record, so it ends where the style changes, at a paragraph that does not
        // qualify or, in a multi-level list, at another level. Levels 0, 0, 1 make two runs, each
        // with the indents of its level.
        while (last + 1 <= range.End.Par) {
            const TPar &next = *doc.ParagraphAt(last + 1);
            if (next.Attrs().Style != par.Attrs().Style || !Qualifies(next, allEmpty) ||
                (!list.SingleLevel && next.Attrs().ListLevel != par.Attrs().ListLevel))
                break;
            ++last;
        }
        ApplyToRun(doc, handle, list, i, last);
        i = last + 1;
    }
}

} // namespace

void ApplyList(TDoc &doc, ObjectHandle list)
{
    const TAutoList *definition = doc.List(list);
    if (!definition)
        return;
    std::unique_ptr<TCompoundFragment> ranges = SelectionOrCaretPar(doc);
    // Emptiness is judged once over all ranges, before any label is deleted, so one paragraph with
    // text anywhere in the selection keeps the blank ones out.
    const bool allEmpty = AllEmpty(doc, *ranges);
    // Levels must be set first, because ApplyToRange splits runs by them and ApplyToRun picks the
    // indents by them.
    if (!definition->SingleLevel)
        LevelsFromIndents(doc, *ranges);
    // Going from the last range to the first, paragraphs that have just joined already count when
    // RunIndents looks for the indents of the next range.
    for (int32_t r = ranges->Count() - 1; r >= 0; --r)
        ApplyToRange(doc, list, *definition, *ranges->GetRange(r), allEmpty);
    ReleaseFragment(std::move(ranges));
}
