/*
 * Works on a private copy of the document's styles and keeps three things in step with its
 * indices: the names the styles had in the document, the current style and the style to apply.
 * Additions, imports and deletions must therefore update the names along with the list. Finish
 * compares the names to find renames and gives the copy away, which ends the model's use.
 */
#include "dialogs/styles/StyleListModel.h"

#include "dialogs/styles/StyleDescription.h"
#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "foundation/ModalResult.h"
#include "foundation/text/TextArgs.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <functional>

namespace {

constexpr const char *kCannotDelete = "This style cannot be deleted.";
// The %0:s places repeat the first argument, so the style name and the list of derived names are
// enough to fill all four.
constexpr const char *kDeleteDerivedQuestion =
    "The following styles are based on the \"%s\" style:\r\r\r%s\r\r\rClick \"Yes\" to delete "
    "\"%0:s\" with all its derivatives.\r\rClick \"No\" to delete \"%0:s\" alone.";

int32_t SelectionStyle(const TDoc &doc)
{
    TTextRange span;
    GetFragmentSpan(doc.Selection(), span);
    TParAttrs common;
    GetCommonParFormat(doc, &doc.Selection(), span, common);
    // Paragraphs of different styles leave the attribute unset, which gives -1.
    return IsParAttrUnset(common, pfStyle) ? -1 : common.Style;
}

// The styles of the list in display-name order.
std::vector<int32_t> SortedIndices(const TStyleList &styles,
                                   const std::function<bool(int32_t)> &keep)
{
    std::vector<int32_t> indices;
    for (int32_t i = 0; i < styles.Count(); ++i)
        if (keep(i))
            indices.push_back(i);
    std::stable_sort(indices.begin(), indices.end(), [&](int32_t a, int32_t b) {
        return platform::CompareIgnoreCase(styles[a].DisplayName, styles[b].DisplayName) < 0;
    });
    return indices;
}

// Where an index moves to once the removed indices are gone; -1 when it was removed.
int32_t ShiftedIndex(int32_t index, const std::vector<int32_t> &removed)
{
    if (index < 0)
        return index;
    int32_t below = 0;
    for (int32_t r : removed) {
        if (r == index)
            return -1;
        // With 2 and 5 removed, index 6 has two below it and becomes 4, 3 becomes 2, and 5 itself
        // gives -1. The order of the removed indices does not matter.
        below += r < index;
    }
    return index - below;
}

// The tree below base (-1: the top), each style at one more depth than its base.
void AppendTree(const TStyleList &styles, std::vector<TStyleTreeRow> &rows, int32_t base,
                int32_t depth)
{
    const auto basedHere = [&](int32_t i) {
        const int32_t b = styles[i].Base;
        // A base outside the list, or the style itself, counts as none, so such a style is shown
        // at the top instead of being lost.
        const bool hasBase = b >= 0 && b < styles.Count() && b != i;
        return base < 0 ? !hasBase : b == base && b != i;
    };
    for (int32_t i : SortedIndices(styles, basedHere)) {
        rows.push_back({i, depth, styles[i].DisplayName});
        // The recursion goes down until a style has none based on it; the rows come out base
        // first, as StyleDropTree::Fill needs them.
        AppendTree(styles, rows, i, depth + 1);
    }
}

} // namespace

std::vector<TStyleTreeRow> StyleTreeRows(const TStyleList &styles, bool listView)
{
    std::vector<TStyleTreeRow> rows;
    if (listView) {
        for (int32_t i : SortedIndices(styles, [](int32_t) { return true; }))
            rows.push_back({i, 0, styles[i].DisplayName});
        return rows;
    }
    AppendTree(styles, rows, -1, 0);
    return rows;
}

StyleListModel::StyleListModel(TDoc &doc)
    : doc_(doc), info_(std::make_unique<TFormatStyleListInfo>(doc))
{
    SetCurrent(SelectionStyle(doc));
    // Taken before any edit, since Finish has no other record of the old names.
    for (int32_t i = 0; i < Styles().Count(); ++i)
        documentNames_.push_back(Styles()[i].Name);
}

std::vector<TStyleTreeRow> StyleListModel::Rows(bool listView) const
{
    return StyleTreeRows(Styles(), listView);
}

AnsiString StyleListModel::CurrentDescription() const
{
    return StyleSelected() ? StyleDescription(Styles(), current_, true, &doc_) : AnsiString();
}

int32_t StyleListModel::AddNewStyle()
{
    auto style = std::make_unique<TStyle>(&info_->Styles);
    style->Name = style->DisplayName = info_->Styles.MakeUniqueName();
    SetCurrent(info_->Styles.AddStyle(std::move(style)));
    // The empty name keeps a style made here out of the renames.
    documentNames_.emplace_back();
    return current_;
}

void StyleListModel::NewCancelled(int32_t index)
{
    info_->Styles.DeleteStyle(index);
    documentNames_.erase(documentNames_.begin() + index);
    // If the cancelled style is still current, this gives -1 and no style is selected; an index
    // above it moves down by one.
    current_ = ShiftedIndex(current_, {index});
    styleToApply_ = ShiftedIndex(styleToApply_, {index});
}

void StyleListModel::StyleChanged(int32_t index)
{
    info_->RecordStyleRemoval(index);
    SetCurrent(index);
}

void StyleListModel::StylesImported(int32_t first)
{
    // Adds an empty name for each style the import appended; existing entries keep theirs.
    documentNames_.resize(size_t(Styles().Count()));
    SetCurrent(first);
}

bool StyleListModel::DeleteCurrent(const StyleDeleteQuestions &questions)
{
    if (!StyleSelected())
        return false;
    const TStyle &style = Styles()[current_];
    if (style.BuiltInId != kUserStyleId) {
        questions.refuse(kCannotDelete);
        return false;
    }
    std::vector<int32_t> removed{current_};
    std::vector<int32_t> derived = Styles().GetDerivedStyles(current_, true);
    if (!derived.empty()) {
        // Names the derived styles in list order in the question.
        std::sort(derived.begin(), derived.end());
        AnsiString names;
        for (int32_t d : derived)
            names += (names.empty() ? "" : ", ") + platform::WideToUtf8(Styles()[d].DisplayName);
        const AnsiString question =
            FillTextArgs(kDeleteDerivedQuestion, {platform::WideToUtf8(style.DisplayName), names});
        switch (questions.deleteDerived(question)) {
        case mrYes:
            removed.insert(removed.end(), derived.begin(), derived.end());
            break;
        case mrNo:
            break;
        // Cancel or any other answer leaves the list untouched.
        default:
            return false;
        }
    }
    RemoveStyles(std::move(removed));
    return true;
}

// Expects current_ to be among the removed indices and valid, since its base becomes the next
// current style.
void StyleListModel::RemoveStyles(std::vector<int32_t> removed)
{
    // Read first, because the style is gone after the deletions.
    const int32_t base = Styles()[current_].Base;
    // All are recorded before the first deletion, while the indices still fit the list.
    for (int32_t r : removed)
        info_->RecordStyleRemoval(r);
    // Highest first, so that a deletion does not move those still to come: after 5 goes, 2 is
    // still 2, whereas removing 2 first would turn 5 into 4.
    std::sort(removed.begin(), removed.end(), std::greater<>());
    for (int32_t r : removed) {
        info_->Styles.DeleteStyle(r);
        documentNames_.erase(documentNames_.begin() + r);
    }
    // Without a base, style 0 is taken. A base of 6 with 5 and 2 removed becomes 4.
    current_ = ShiftedIndex(base >= 0 ? base : 0, removed);
    // A deleted style to apply becomes -1 and is not replaced by its base, so the two indices can
    // differ from here on.
    styleToApply_ = ShiftedIndex(styleToApply_, removed);
}

bool StyleListModel::CanDrop(int32_t dragged, int32_t target) const
{
    // An index of -1, as for a drop on empty space, is turned down before the list is asked.
    return dragged >= 0 && target >= 0 && Styles().CanSetBase(dragged, target);
}

bool StyleListModel::Drop(int32_t dragged, int32_t target)
{
    if (!CanDrop(dragged, target))
        return false;
    info_->Styles[dragged].Base = target;
    // Also makes the dragged style current and the one to apply.
    StyleChanged(dragged);
    return true;
}

std::unique_ptr<TFormatStyleListInfo> StyleListModel::Finish(bool apply)
{
    info_->StyleToRedefine = apply ? styleToApply_ : -1;
    // A style that was Body in the document and is Text now adds the pair Body, Text. Styles
    // without a document name are passed over.
    for (int32_t i = 0; i < Styles().Count(); ++i)
        if (!documentNames_[i].empty() && documentNames_[i] != Styles()[i].Name)
            info_->RenamedStyles.emplace_back(documentNames_[i], Styles()[i].Name);
    // Must follow the loop above, which still needs the full list.
    if (info_->ListedStyles.empty())
        info_->Styles.Assign(TStyleList());
    // info_ is null afterwards, so methods that reach the styles must not be called again.
    return std::move(info_);
}
