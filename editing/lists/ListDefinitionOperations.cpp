// Operations on a whole list: removing it (ocRemoveList), continuing the selected part as a
// new list (54), turning its labels into text (55) and replacing its definition (58);
// and rejoining lists a paste brought in.
#include "editing/lists/ListOperations.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPostActions.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/TCompoundFragment.h"
#include "document/styles/TFormatStyleListInfo.h"
#include "document/styles/TStyle.h"
#include "document/tables/TTableRowFormat.h"
#include "document/undo/DocumentUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "editing/CharFormatOperations.h"
#include "editing/lists/ListQueries.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paragraphs/StyleOperations.h"
#include "editing/text/TextInsertion.h"

#include <algorithm>

namespace {

// Makes a fragment the selection for a nested operation and puts the selection back.
class BorrowedSelection
{
public:
    // The selection is cloned before it is overwritten; the destructor restores it when the scope
    // ends, however the nested operation leaves it. Copying is barred because the saved fragment
    // has one owner.
    BorrowedSelection(TDoc &doc, const TCompoundFragment &fragment)
        : doc_(doc), saved_(CloneFragment(doc.Selection()))
    {
        doc.Selection().Assign(fragment);
    }
    ~BorrowedSelection()
    {
        doc_.Selection().Assign(*saved_);
        ReleaseFragment(std::move(saved_));
    }
    BorrowedSelection(const BorrowedSelection &) = delete;
    BorrowedSelection &operator=(const BorrowedSelection &) = delete;

private:
    TDoc &doc_;
    std::unique_ptr<TCompoundFragment> saved_;
};

// Runs op with the paragraphs as the selection; false when there are none.
template <class Op>
bool WithParagraphsSelected(TDoc &doc, ObjectHandle list, uint8_t scope, Op &&op)
{
    std::unique_ptr<TCompoundFragment> pars = GetListParagraphs(doc, list, scope);
    const bool any = !IsFragmentEmpty(pars.get());
    if (any) {
        // The inner scope puts the old selection back before the paragraphs' fragment is released.
        // The result tells whether op ran, not whether it changed anything.
        BorrowedSelection borrowed(doc, *pars);
        op(*pars);
    }
    ReleaseFragment(std::move(pars));
    return any;
}

void UnlinkStyles(TDoc &doc, ObjectHandle list)
{
    // The edits are made in a working copy of the style list, and only styles marked through
    // RecordStyleRemoval count. If no style uses the list, nothing is applied.
    auto info = std::make_unique<TFormatStyleListInfo>(doc);
    for (int32_t i = 0; i < info->Styles.Count(); ++i) {
        if (info->Styles[i].ParAttrs.List != list)
            continue;
        info->Styles[i].ParAttrs.List = kNoHandle;
        info->RecordStyleRemoval(i);
    }
    if (!info->ListedStyles.empty())
        ApplyStyleListInfo(doc, &doc.Selection(), nullptr, std::move(info));
}

// The text of a paragraph's label with the default format before it.
std::unique_ptr<TMemory> LabelText(const TPar &par)
{
    auto text = std::make_unique<TMemory>();
    // The default codes come first so that the label does not take on the formatting in force
    // where it is inserted. The caller must have checked that the paragraph has a label.
    AppendCharFormatCodes(*text, DefaultCharAttrs(), nullptr);
    const TMemory &label = par.LabelPar()->Text();
    text->Append(label.Data(), label.Size());
    return text;
}

void ParagraphsOfLevel(TDoc &doc, ObjectHandle list, bool singleLevel, int32_t level,
                       TCompoundFragment &marks)
{
    // The fragment is reused from level to level, so it is emptied first and stays empty if no
    // paragraph matches.
    ResetFragment(marks);
    int32_t count = 0;
    for (int32_t i : ListParagraphs(doc, list, lsBodyAndNotes)) {
        const TPar &par = *doc.ParagraphAt(i);
        if (!singleLevel && par.Attrs().ListLevel != level)
            continue;
        // Each range covers just the paragraph mark: a paragraph of length 5 gives offsets 4 to 5,
        // so character formatting applied to it leaves the text alone.
        marks.SetCount(count + 1);
        *marks.GetRange(count++) = {{i, par.Length() - 1}, {i, par.Length()}};
    }
}

bool IndentsChanged(const TAutoList &now, const TAutoList &before, int32_t level)
{
    const TParAttrs &a = now.Levels[level].ParFormat;
    const TParAttrs &b = before.Levels[level].ParFormat;
    // Switching between single-level and multi-level counts as a change for every level, even
    // where the indents are equal.
    return now.SingleLevel != before.SingleLevel || a.FirstIndent != b.FirstIndent ||
           a.LeftIndent != b.LeftIndent;
}

} // namespace

void RemoveList(TDoc &doc, ObjectHandle list)
{
    // Styles let go of the list first, then headers and footers, then the body and notes, which
    // come last because they decide the caret.
    UnlinkStyles(doc, list);
    WithParagraphsSelected(doc, list, lsHeadersFooters,
                           [&](const TCompoundFragment &) { RemoveListFormatting(doc); });
    SaveSelectionForUpdate(doc);
    std::unique_ptr<TCompoundFragment> body = GetListParagraphs(doc, list, lsBodyAndNotes);
    // The position is taken now because, once the formatting is removed, the list has no
    // paragraphs left to find it by.
    const TTextPos first = body->GetRange(0)->Start;
    ReleaseFragment(std::move(body));
    if (WithParagraphsSelected(doc, list, lsBodyAndNotes,
                               [&](const TCompoundFragment &) { RemoveListFormatting(doc); })) {
        SaveSelectionForUpdate(doc);
        CurrentPostActions(doc).Caret = first;
    }
}

void RedefineList(TDoc &doc, ObjectHandle list)
{
    const TAutoList *definition = doc.List(list);
    if (!definition)
        return;
    TParAttrs pars[kListLevelCount];
    TCharAttrs chars[kListLevelCount];
    // The common formats are read while the paragraphs still belong to the old list; ApplyList
    // then moves the selected ones to the copy, and the rest stay behind.
    GetListCommonFormat(doc, list, pars, chars);
    const ObjectHandle copy = doc.AddList(CopyAutoList(*definition));
    ApplyList(doc, copy);
    const bool singleLevel = doc.List(copy)->SingleLevel != 0;
    std::unique_ptr<TCompoundFragment> marks = AcquireFragment();
    // A single-level list is handled in one pass, as ParagraphsOfLevel then ignores the
    // paragraphs' own levels. Levels without paragraphs are skipped.
    for (int32_t level = 0; level < (singleLevel ? 1 : kListLevelCount); ++level) {
        ParagraphsOfLevel(doc, copy, singleLevel, level, *marks);
        if (IsFragmentEmpty(marks.get()))
            continue;
        FormatParagraphs(doc, marks.get(), nullptr, pars[level]);
        FormatFont(doc, marks.get(), nullptr, chars[level], 0);
    }
    ReleaseFragment(std::move(marks));
}

void ConvertListToText(TDoc &doc, ObjectHandle list)
{
    // The labels are about to become text, so they have to be up to date.
    doc.UpdateListLabelsIfStale();
    TTextPos caret = doc.Caret;
    const std::vector<int32_t> pars = ListParagraphs(doc, list, lsWholeDocument);
    for (auto it = pars.rbegin(); it != pars.rend(); ++it) {
        const int32_t i = *it;
        const TPar &par = *doc.ParagraphAt(i);
        if (IsParInMergedCell(doc, i) || !par.HasListLabel())
            continue;
        // The caret is tracked in a local copy: at offset 3 in an item with a label of 2
        // characters it moves to 5, staying at the same text.
        if (i == caret.Par)
            caret.Offset += par.LabelPar()->Length();
        const std::unique_ptr<TMemory> text = LabelText(par);
        UpdateTypingFormat(doc, doc.TypingFormat, {i, 0}, 1);
        InsertFragment(doc, *text, {i, 0}, 0, doc.StoryOfPar(i), 0);
    }
    doc.SetStateFlag(sfKeepListIndents, true);
    // This has to follow the loop, since the labels are read from paragraphs still in the list.
    // The flag is set for this call alone.
    RemoveList(doc, list);
    doc.SetStateFlag(sfKeepListIndents, false);
    TPostActions &actions = CurrentPostActions(doc);
    // RemoveList asks for the caret at the first list paragraph; that request is replaced here by
    // the tracked caret, with no selection.
    ResetFragment(*actions.Selection);
    actions.Caret = caret;
}

void FormatAutoList(TDoc &doc, ObjectHandle list, const TAutoList &definition)
{
    if (!doc.List(list))
        return;
    // The operation replaces the definition under the same handle, so the old one is copied first
    // for the comparison below.
    const std::unique_ptr<TAutoList> before = CopyAutoList(*doc.List(list));
    auto record = std::make_unique<TFormatAutoListOperation>(&doc);
    record->List = list;
    record->Definition = CopyAutoList(definition);
    RunSubOperation(std::move(record));
    if (WithParagraphsSelected(doc, list, lsWholeDocument,
                               [&](const TCompoundFragment &) { ApplyList(doc, list); }))
        SaveSelectionForUpdate(doc);
    const TAutoList &now = *doc.List(list);
    // ApplyList keeps indents that the list's paragraphs already share, so new ones need this
    // pass. If a level goes from 360 to 720 and all its paragraphs are at 360, RunIndents finds
    // 360 again, and 720 is written here. Levels with unchanged indents are left alone.
    for (int32_t level = 0; level < now.UsedLevelCount(); ++level) {
        if (!IndentsChanged(now, *before, level))
            continue;
        for (int32_t i : ListParagraphs(doc, list, lsWholeDocument)) {
            if (!now.SingleLevel && doc.ParagraphAt(i)->Attrs().ListLevel != level)
                continue;
            TTextRange range;
            MakeParRange(doc, range, i);
            FormatParagraphs(doc, nullptr, &range, now.Levels[level].ParFormat);
        }
    }
}

void RejoinListsAfterPaste(TDoc &doc)
{
    // Pairs are collected before any list is joined, so each search sees the lists as the paste
    // left them.
    std::vector<std::pair<ObjectHandle, ObjectHandle>> joins;
    for (ObjectHandle added : doc.AddedLists) {
        TTextRange story;
        if (!MakeEditedHeaderFooterRange(doc, story))
            MakeMainTextRange(doc, story);
        std::unique_ptr<TCompoundFragment> pars = GetListParagraphs(doc, added, lsWholeDocument);
        std::unique_ptr<TCompoundFragment> inStory = AcquireFragment();
        int32_t count = 0;
        for (int32_t r = 0; r < pars->Count(); ++r) {
            const TTextRange &range = *pars->GetRange(r);
            // Only paragraphs in the story being edited, a header or footer or else the main text,
            // are used to look for a list to join.
            if (IsFragmentEmpty(pars.get()) || range.Start.Par < story.Start.Par ||
                range.Start.Par > story.End.Par)
                continue;
            inStory->SetCount(count + 1);
            *inStory->GetRange(count++) = range;
        }
        ReleaseFragment(std::move(pars));
        const ObjectHandle join = count ? FindJoinableList(doc, added, inStory.get()) : kNoHandle;
        ReleaseFragment(std::move(inStory));
        // A list that came with the same paste is no target; pasted lists join only lists from
        // outside it.
        if (join != kNoHandle &&
            std::find(doc.AddedLists.begin(), doc.AddedLists.end(), join) == doc.AddedLists.end())
            joins.emplace_back(added, join);
    }
    TCompoundFragment &pending = *CurrentPostActions(doc).Selection;
    for (auto [added, join] : joins) {
        // ApplyList may save a selection of its own for the update, so the pending one is put back
        // after each join.
        std::unique_ptr<TCompoundFragment> kept = CloneFragment(pending);
        WithParagraphsSelected(
            doc, added, lsWholeDocument,
            [&, join = join](const TCompoundFragment &) { ApplyList(doc, join); });
        pending.Assign(*kept);
        ReleaseFragment(std::move(kept));
    }
    // The handles are dropped so that a later call does not handle the same lists again.
    doc.AddedLists.clear();
}
