#pragma once
// The requests whose fields the dispatcher reads itself: for the undo name, to find a
// bookmark, or for the follow-ups after the handler.
#include "document/TCharAttrs.h"
#include "document/TOperationCode.h"
#include "document/TRequestRef.h"
#include "document/TTextPos.h"
#include "document/fields/TFieldRegistry.h"
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>

class TCompoundFragment;
struct TLayoutChoice;

// The character format given to the range, else to the fragment (the selection given back
// its format after a symbol).
struct TFormatFontRequest
{
    static constexpr TOperationCode kCode = ocFormatFont;
    const TCompoundFragment *Fragment = nullptr;
    const TTextRange *Range = nullptr;
    std::optional<TCharAttrs> Attrs{}; // none formats nothing
    uint8_t Options = 0;               // kFormatFontClearSelection
};

// Fewer pages by shrinking the fonts.
struct TShrinkPageCountRequest
{
    static constexpr TOperationCode kCode = ocShrinkPageCount;
    bool Shrunk = false; // the handler's answer; false shows "cannot shrink"
};

// The style's format back on the fragment (the selection without one) or range.
struct TResetToStyleFormatRequest
{
    static constexpr TOperationCode kCode = ocResetToStyleFormat;
    const TCompoundFragment *Fragment = nullptr;
    const TTextRange *Range = nullptr;
    uint8_t Characters = 0; // non-zero: the character format, else the paragraph format
};

// A paragraph attribute stepped by amount; kinds 6 and 7 are list levels.
struct TFormatParagraphRelativeRequest
{
    static constexpr TOperationCode kCode = ocFormatParagraphRelative;
    const TCompoundFragment *Fragment = nullptr;
    const TTextRange *Range = nullptr;
    uint8_t Kind = 0;
    int32_t Amount = 0;
};

// Sorts paragraphs first to last; when it sorted, the user may select the duplicates.
struct TSortParagraphsRequest
{
    static constexpr TOperationCode kCode = ocSortParagraphs;
    int32_t First = 0;
    int32_t Last = 0;
    uint8_t Option = 0;
    bool Sorted = false; // the handler's answer
};

// Case or keyboard-layout conversion of the fragment or range (TChangeCaseKind).
struct TChangeCaseRequest
{
    static constexpr TOperationCode kCode = ocChangeCase;
    const TCompoundFragment *Fragment = nullptr;
    const TTextRange *Range = nullptr;
    uint8_t Kind = 0;
    int32_t Options = 0;
    const TLayoutChoice *Layouts = nullptr;
};

// A bookmark over each selected range; one of the same name goes first.
struct TInsertBookmarkRequest
{
    static constexpr TOperationCode kCode = ocInsertBookmark;
    WideString Name{};
};

// Removes the bookmark of that name; an unknown name changes nothing.
struct TRemoveBookmarkRequest
{
    static constexpr TOperationCode kCode = ocRemoveBookmark;
    WideString Name{};
    ObjectHandle Bookmark = kNoHandle; // the bookmark of Name, found by the dispatcher
};

// A field's new code text; a bookmark renamed so removes another one of that name first.
struct TRenameBookmarkRequest
{
    static constexpr TOperationCode kCode = ocRenameBookmark;
    ObjectHandle Field = kNoHandle;
    WideString Code{};
};

// The table of contents the selection starts in goes, its bookmarks on the user's yes.
struct TRemoveTableOfContentsRequest
{
    static constexpr TOperationCode kCode = ocRemoveTableOfContents;
};

// A new field of the type at the caret, updated at once as a follow-up.
struct TInsertFieldOfKindRequest
{
    static constexpr TOperationCode kCode = ocInsertFieldOfKind;
    std::optional<uint8_t> Type{}; // none inserts nothing
    WideString Switches{};
    ObjectHandle Inserted = kNoHandle; // the handler's answer
};

// Updates the fields of the types in the fragment, else in the range.
struct TUpdateFieldsRequest
{
    static constexpr TOperationCode kCode = ocUpdateFields;
    const TCompoundFragment *Fragment = nullptr;
    std::optional<TTextRange> Range{};
    std::optional<TFieldTypeSet> Types{}; // none updates nothing
};

// A symbol at the caret, given the selection's format back as a follow-up.
struct TInsertSymbolRequest
{
    static constexpr TOperationCode kCode = ocInsertSymbol;
    std::optional<int32_t> Character{}; // none inserts nothing
    WideString FontName{};
};

// Splits the selected cells; the rows are made equal in height as a follow-up.
struct TSplitCellsRequest
{
    static constexpr TOperationCode kCode = ocSplitCells;
};

struct TMakeRowsEqualHeightRequest
{
    static constexpr TOperationCode kCode = ocMakeRowsEqualHeight;
};

// Builds the index with the field code text, again while entries move to other pages.
struct TBuildIndexRequest
{
    static constexpr TOperationCode kCode = ocBuildIndex;
    WideString Code{};
};

// The name an operation gets from its request where the undo name depends on it (reset
// to the style's format, relative paragraph format, change case); the table's otherwise.
TOperationName OperationNameForCall(TOperationCode code, TRequestRef request);
