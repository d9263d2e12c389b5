#pragma once
// Operations that put paragraphs into lists and take them out, resize labels, turn
// labels into text and change list definitions. They change paragraph formats and list
// levels through recorded sub-operations; the labels follow in the post-edit update.
#include "document/TOperationCode.h"
#include "document/TParAttrs.h"
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>

class TAutoList;
class TDoc;
class TStyle;

struct TApplyListRequest
{
    static constexpr TOperationCode kCode = ocApplyList;
    ObjectHandle List = kNoHandle;
};

struct TRemoveListFormattingRequest
{
    static constexpr TOperationCode kCode = ocRemoveListFormatting;
};

// Without a list the operation runs and changes nothing, as the clipboard's clearing
// asks for it.
struct TRemoveListRequest
{
    static constexpr TOperationCode kCode = ocRemoveList;
    std::optional<ObjectHandle> List{};
};

struct TRedefineListRequest
{
    static constexpr TOperationCode kCode = ocRedefineList;
    ObjectHandle List = kNoHandle;
};

struct TConvertListToTextRequest
{
    static constexpr TOperationCode kCode = ocConvertListToText;
    ObjectHandle List = kNoHandle;
};

// Labels of the selected paragraphs' list levels grown or shrunk.
struct TApplyListLevelFormatRequest
{
    static constexpr TOperationCode kCode = ocApplyListLevelFormat;
    bool Grow = false;
};

// Without a definition nothing changes.
struct TFormatAutoListRequest
{
    static constexpr TOperationCode kCode = ocFormatAutoList;
    ObjectHandle List = kNoHandle;
    const TAutoList *Definition = nullptr;
};

// The selected paragraphs (or the caret's) join the list in runs of one style, leaving
// out paragraphs with only their mark unless all are so; typed labels at their starts
// are deleted. A multi-level list ranks the paragraphs' indents into levels.
void ApplyList(TDoc &doc, ObjectHandle list);

// The paragraphs of the selection (or the caret's) leave their lists; their indents
// become those of a neighbouring plain paragraph of their style, or the style's own.
// Paragraphs whose style carries the list are left alone.
void RemoveListFormatting(TDoc &doc);

// Grows or shrinks the labels of the selected paragraphs' list levels by 15 % (4
// half-points at least, 8 to 144). With apply false nothing changes; the result tells
// whether a change is possible.
bool ApplyListLevelFormat(TDoc &doc, bool grow, bool apply);

// Every paragraph and style leaves the list.
void RemoveList(TDoc &doc, ObjectHandle list);
// The selected part of the list goes on as a copy of it, numbered anew, keeping the
// formats the list's paragraphs shared per level.
void RedefineList(TDoc &doc, ObjectHandle list);
// Every paragraph of the list starts with its label as text and leaves the list with its
// indents.
void ConvertListToText(TDoc &doc, ObjectHandle list);
// The list takes the new definition; paragraphs of levels whose indents changed take
// them.
void FormatAutoList(TDoc &doc, ObjectHandle list, const TAutoList &definition);
// Lists the last insertion added join an equal list next to their paragraphs.
void RejoinListsAfterPaste(TDoc &doc);

// Step of redefining a style from the selection: when the selection's items share a
// list, the list's level takes the style's new indents (format; reference where unset),
// or the style's format takes a copy of the list when paragraphs of other styles use it.
void ListForRedefinedStyle(TDoc &doc, int32_t style, const TParAttrs &common,
                           const TParAttrs &reference, TParAttrs &format);

// False, after offering to edit the style's list instead, when the selection's style
// carries a list.
bool CheckListFormatNotStyleControlled(TDoc &doc);
// The Bullets and Numbering dialog for a style's list; OK changes the style list as one
// undoable step.
void EditStyleListFormat(TDoc &doc, int32_t style);
// The level the style's list dialog opens at: the style's list level, else a heading's
// number less one, else its outline level, else 0.
int32_t StyleListLevel(const TStyle &style);
// The Bullets and Numbering dialog for an edited style (index: its place in the list);
// on OK the style refers to the chosen list, added to the document, at the chosen level,
// or to none. False on Cancel.
bool ChooseStyleList(TDoc &doc, TStyle &style, int32_t index, const WideString &caption);

void RegisterListOperationHandlers();
