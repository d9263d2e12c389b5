// Lists carried by styles: direct list formatting of their paragraphs is refused, and the
// style's list is edited through the Bullets and Numbering dialog instead.
#include "editing/lists/ListOperations.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/styles/TFormatStyleListInfo.h"
#include "document/styles/TStyle.h"
#include "editing/lists/ListFormatDialogs.h"
#include "editing/lists/ListSnapshots.h"
#include "editing/paragraphs/StyleOperations.h"
#include "foundation/text/TextArgs.h"
#include "platform/Unicode.h"

namespace {

// The style's name appears twice but is passed once: %s takes the argument in turn, %0:s asks for
// it by index.
constexpr char16_t kStyleControlledMessage[] =
    u"The list format of the selected paragraphs is style-controlled. Direct formatting cannot "
    u"be used to override style-controlled list formatting.\r\rIf you want to change the list "
    u"formatting characteristics of the selected paragraphs, please open the \"Format | "
    u"Style...\" dialog, select the associated \"%s\" style, click \"Modify > List\", and "
    u"adjust the list formatting characteristics of this style to your liking.\r\rWould you "
    u"like to adjust the list formatting characteristics of the \"%0:s\" style right now?";
constexpr char16_t kStyleListCaption[] = u"\"%s\" Style - List Format";

WideString WithName(std::u16string_view text, const WideString &name)
{
    return platform::Utf8ToWide(
        FillTextArgs(platform::WideToUtf8(text), {platform::WideToUtf8(name)}));
}

} // namespace

// Falls back step by step: the style's own level, its place among the headings, its outline level,
// then 0. A heading style whose id is two past bsHeading1 gets level 2.
int32_t StyleListLevel(const TStyle &style)
{
    if (!IsParAttrUnset(style.ParAttrs, pfListLevel))
        return style.ParAttrs.ListLevel;
    if (style.IsHeading())
        return style.BuiltInId - bsHeading1;
    // Body text (level 9) has no list level of its own.
    if (!IsParAttrUnset(style.ParAttrs, pfOutlineLevel) &&
        style.ParAttrs.OutlineLevel < kListLevelCount)
        return style.ParAttrs.OutlineLevel;
    return 0;
}

// True means direct list formatting may go ahead. It is refused only when all selected paragraphs
// share one style and that style has a list.
bool CheckListFormatNotStyleControlled(TDoc &doc)
{
    TParAttrs common;
    TTextRange span;
    GetFragmentSpan(doc.Selection(), span);
    GetCommonParFormat(doc, &doc.Selection(), span, common);
    // With mixed styles the common style is unset, and no single style could be named or edited.
    if (IsParAttrUnset(common, pfStyle))
        return true;
    const TStyle *style = doc.StyleAt(common.Style);
    if (!style || !style->HasList())
        return true;
    if (ListFormatDialogsSlot().Get().AskYesNo(WithName(kStyleControlledMessage, style->Name)))
        EditStyleListFormat(doc, common.Style);
    // Refused even after a Yes: the user then edits the style, and the direct format must not be
    // applied on top.
    return false;
}

// Writes the dialog's choice into style, which stays as it was when the dialog returns false.
bool ChooseStyleList(TDoc &doc, TStyle &style, int32_t index, const WideString &caption)
{
    TListFormatChoice choice;
    if (!ListFormatDialogsSlot().Get().ShowListFormatDialog(
            doc, style.ParAttrs.List, StyleListLevel(style), caption, index, choice))
        return false;
    TParAttrs &attrs = style.ParAttrs;
    // A newly made list needs a handle before the style can refer to it; the document takes over
    // ownership here.
    if (choice.NewList)
        choice.DocumentList = doc.AddList(std::move(choice.NewList));
    attrs.List = choice.DocumentList;
    // Without a list the level is unset too, so that StyleListLevel does not find an old one
    // later.
    if (choice.DocumentList != kNoHandle)
        attrs.ListLevel = static_cast<int8_t>(choice.Level);
    else
        ClearParAttr(attrs, pfListLevel);
    return true;
}

void EditStyleListFormat(TDoc &doc, int32_t index)
{
    const TStyle *style = doc.StyleAt(index);
    if (!style)
        return;
    // Taken before the dialog opens, so it holds the definitions as they were and does not include
    // a list the dialog adds.
    std::vector<std::unique_ptr<TAutoList>> snapshot = SnapshotAutoLists(doc);
    auto info = std::make_unique<TFormatStyleListInfo>(doc);
    // The choice goes into the info's style list; the document gets it through the request
    // performed below.
    if (!ChooseStyleList(doc, info->Styles[index], index, WithName(kStyleListCaption, style->Name)))
        return;
    info->RecordStyleRemoval(index);
    info->ListSnapshot = std::move(snapshot);
    Perform(doc, TApplyStyleListInfoRequest{std::move(info)});
}
