#pragma once
// The rules of the Style dialog without its window: an editable copy of the document's
// styles, shown as a tree by base style or as a flat list, the current style, and what
// New, Modify, Delete and dropping one style on another do to the copy. Finish hands the
// copy over for one style-list operation.
#include "document/styles/TFormatStyleListInfo.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TDoc;

struct TStyleTreeRow
{
    int32_t Index;
    int32_t Depth; // 0 for a top node
    WideString Text;
};

// Sorted by display name; in a tree each style follows its base at one more depth.
std::vector<TStyleTreeRow> StyleTreeRows(const TStyleList &styles, bool listView);

// What Delete tells and asks the user, in the model's words; the view shows it.
struct StyleDeleteQuestions
{
    // Why the style stays: it is built in.
    std::function<void(const AnsiString &refusal)> refuse;
    // Yes (with the styles based on it), No (alone) or Cancel: the modal result answered.
    std::function<int32_t(const AnsiString &question)> deleteDerived;
};

class StyleListModel
{
public:
    // The style common to the selection's paragraphs becomes current when there is one.
    explicit StyleListModel(TDoc &doc);

    TFormatStyleListInfo &Info() { return *info_; }
    const TStyleList &Styles() const { return info_->Styles; }
    TDoc &Document() { return doc_; }

    // Sorted by display name; in a tree each style follows its base at one more depth.
    std::vector<TStyleTreeRow> Rows(bool listView) const;
    int32_t Current() const { return current_; }
    // The user's choice: also the style "Apply" applies.
    void SetCurrent(int32_t index) { current_ = styleToApply_ = index; }
    bool StyleSelected() const { return current_ >= 0 && current_ < Styles().Count(); }
    // The style the dialog applies on "Apply"; -1 none.
    int32_t StyleToApply() const { return styleToApply_; }
    AnsiString CurrentDescription() const;

    // Appends a user style with a generated name and makes it current; NewCancelled
    // removes it again.
    int32_t AddNewStyle();
    void NewCancelled(int32_t index);
    // After the editor changed a style (or confirmed a new one).
    void StyleChanged(int32_t index);
    // After an import into the edited list: the new styles have no document names; the
    // first imported one becomes current.
    void StylesImported(int32_t first);
    // Refuses built-in styles; asks Yes (with its derived styles), No (alone) or Cancel
    // when other styles are based on the current one. Whether anything was deleted.
    bool DeleteCurrent(const StyleDeleteQuestions &questions);
    // Dropping dragged on target makes target its base, when the list allows it.
    bool CanDrop(int32_t dragged, int32_t target) const;
    bool Drop(int32_t dragged, int32_t target);

    // The info for the operation: applying StyleToApply when apply is set; with no
    // style changed the style list is emptied, so only the style is applied.
    std::unique_ptr<TFormatStyleListInfo> Finish(bool apply);

private:
    void RemoveStyles(std::vector<int32_t> removed);

    TDoc &doc_;
    std::unique_ptr<TFormatStyleListInfo> info_;
    // Each edited style's name in the document; empty for a style made here.
    std::vector<WideString> documentNames_;
    int32_t current_ = -1;
    int32_t styleToApply_ = -1;
};
