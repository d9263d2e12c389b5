#pragma once
// The rules of the Go To window without the window: which kinds of place it offers for
// the document's view, how the items of a kind are counted and where the caret stands
// among them, what the go button reads and allows, and where a typed number (absolute,
// or relative with "+" or "-") leads. The positions of a kind's items are gathered on each
// refresh, so the counts always follow the document as it is now.
#include "document/TTextPos.h"
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>
#include <vector>

class TDoc;

enum TGoToKind : int32_t
{
    gkPage = 0,
    gkSection,
    gkParagraph,
    gkLine,
    gkBookmark,
    gkFootnote,
    gkEndnote,
    gkTable,
};
constexpr int32_t kGoToKindCount = 8;

// The list text and the number field's label of a kind.
const char *GoToKindText(TGoToKind kind);
const char *GoToKindLabel(TGoToKind kind);

// The items of a kind in document order and the caret's place among them.
struct GoToItems
{
    // Where each item leads; Par -1 for an item that cannot be gone to (a page without
    // text lines), which is passed over in the direction of travel.
    std::vector<TTextPos> Targets;
    int32_t Current = -1; // -1 when the caret is in no item of the kind
};

// Gathers the items; pages and lines paginate the document first.
GoToItems CollectGoToItems(TDoc &doc, TGoToKind kind);

// The 0-based target of a typed number ("n", "+n", "-n"; empty: the next item) from
// current among count items; none when the number is not valid within 1..count, and then
// message (when given) receives the number field's own warning.
std::optional<int32_t> GoToTargetIndex(std::u16string_view typed, int32_t current, int32_t count,
                                       UserMessage *message);

class GoToModel
{
public:
    // The kinds in list order: no "Page" in the draft views.
    std::vector<TGoToKind> Kinds() const;
    TGoToKind Kind() const { return kind_; }
    // Chooses the kind; the print-layout-only "Page" falls back to "Section" in a draft view.
    void SelectKind(TGoToKind kind);

    // Recomputes everything for the document (nullptr: none).
    void Refresh(TDoc *doc);

    // The number field's text, as typed.
    WideString Number;
    // The bookmark names (sorted as the bookmark option says) and the chosen one.
    std::vector<WideString> Bookmarks;
    int32_t Bookmark = 0;

    const char *Label() const { return GoToKindLabel(kind_); }
    bool IsBookmarkKind() const { return kind_ == gkBookmark; }
    int32_t Count() const { return static_cast<int32_t>(items_.Targets.size()); }
    int32_t Current() const { return items_.Current; }
    // "&Next" with an empty number field, else "&Go".
    const char *GoCaption() const;
    bool GoEnabled() const;
    bool PreviousEnabled() const;

    // Moves the caret of doc as the go button asks; a warning when the number is not
    // valid (the caret stays). The number field keeps a relative number as typed.
    std::optional<UserMessage> Go(TDoc &doc);
    // One item back.
    void Previous(TDoc &doc);

private:
    void MoveTo(TDoc &doc, int32_t index, int32_t step);

    TGoToKind kind_ = gkPage;
    bool draft_ = false;
    GoToItems items_;
};
