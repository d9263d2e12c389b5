#include "editing/FormatOperationHandlers.h"

#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "editing/CharFormatOperations.h"
#include "editing/FormatBrush.h"
#include "editing/paragraphs/ParFormatOperations.h"
#include "editing/paragraphs/StyleOperations.h"
#include "editing/sections/PageSettingsOperations.h"
#include "editing/sections/SectionFormatOperations.h"

namespace {

template <class T> const T *As(void *arg)
{
    return static_cast<const T *>(arg);
}

template <class T> T Value(void *arg, T absent = T{})
{
    return arg ? *static_cast<const T *>(arg) : absent;
}

const TCompoundFragment *Fragment(const TOperationArgs &args)
{
    return As<TCompoundFragment>(args.Data);
}

void ChangePageSettingsHandler(TOperationCall &call, TChangePageSettingsRequest &request)
{
    ChangePageSettings(call.Doc, request.Change, request.Range);
}

void FormatParagraphsHandler(TOperationCall &call)
{
    if (call.Args.Arg2)
        FormatParagraphs(call.Doc, Fragment(call.Args), As<TTextRange>(call.Args.Arg1),
                         *As<TParAttrs>(call.Args.Arg2));
}

void FormatFontHandler(TOperationCall &call)
{
    if (call.Args.Arg2)
        FormatFont(call.Doc, Fragment(call.Args), As<TTextRange>(call.Args.Arg1),
                   *As<TCharAttrs>(call.Args.Arg2), Value<uint8_t>(call.Args.Arg3));
}

void FormatFontRelativeHandler(TOperationCall &call)
{
    FormatFontRelative(call.Doc, &call.Doc.Selection(), nullptr, Value<int32_t>(call.Args.Data),
                       Value<int32_t>(call.Args.Arg1));
}

void ShrinkPageCountHandler(TOperationCall &call, TShrinkPageCountRequest &request)
{
    request.Shrunk = ShrinkPageCount(call.Doc);
}

void FormatTabsHandler(TOperationCall &call)
{
    if (call.Args.Data)
        FormatTabs(call.Doc, *As<TFormatTabsChange>(call.Args.Data));
}

void ResetToStyleFormatHandler(TOperationCall &call, TResetToStyleFormatRequest &request)
{
    ResetToStyleFormat(call.Doc, request.Fragment, request.Range, request.Characters);
}

void FormatParagraphRelativeHandler(TOperationCall &call, TFormatParagraphRelativeRequest &request)
{
    FormatParagraphRelative(call.Doc, request.Fragment, request.Range, request.Kind,
                            request.Amount);
}

void ApplyStyleHandler(TOperationCall &call)
{
    if (call.Args.Data)
        ApplyStyle(call.Doc, &call.Doc.Selection(), nullptr, Value<int32_t>(call.Args.Data),
                   Value<uint8_t>(call.Args.Arg1), nullptr, nullptr);
}

// The info's ownership passes to the operation.
void ApplyStyleListInfoHandler(TOperationCall &call)
{
    std::unique_ptr<TFormatStyleListInfo> info(static_cast<TFormatStyleListInfo *>(call.Args.Data));
    if (!info)
        return;
    call.Operation.Name = info->Styles.Count() > 0 ? onFormatDocumentStyles : onApplyStyle;
    ApplyStyleListInfo(call.Doc, &call.Doc.Selection(), nullptr, std::move(info));
}

void UpdateStyleFromSelectionHandler(TOperationCall &call,
                                     TUpdateStyleFromSelectionRequest &request)
{
    UpdateStyleFromSelection(call.Doc, request.Style, 1);
}

void FormatSectionsHandler(TOperationCall &call, TFormatSectionsRequest &request)
{
    FormatSections(call.Doc, request.Range, request.Requested);
}

void SetNoteSeparatorHandler(TOperationCall &call, TSetNoteSeparatorRequest &request)
{
    SetNoteSeparator(call.Doc, request.Switches);
}

} // namespace

void RegisterFormatOperationHandlers()
{
    RegisterOperation<TChangePageSettingsRequest>(ChangePageSettingsHandler);
    RegisterOperationHandler(ocFormatParagraphs, FormatParagraphsHandler);
    RegisterOperationHandler(ocFormatFont, FormatFontHandler);
    RegisterOperationHandler(ocFormatFontRelative, FormatFontRelativeHandler);
    RegisterOperationHandler(ocApplyFormatBrush,
                             [](TOperationCall &call) { ApplyFormatBrush(call.Doc); });
    RegisterOperation<TShrinkPageCountRequest>(ShrinkPageCountHandler);
    RegisterOperationHandler(ocFormatTabs, FormatTabsHandler);
    RegisterOperation<TResetToStyleFormatRequest>(ResetToStyleFormatHandler);
    RegisterOperation<TFormatParagraphRelativeRequest>(FormatParagraphRelativeHandler);
    RegisterOperationHandler(ocApplyStyle, ApplyStyleHandler);
    RegisterOperationHandler(ocApplyStyleListInfo, ApplyStyleListInfoHandler);
    RegisterOperation<TUpdateStyleFromSelectionRequest>(UpdateStyleFromSelectionHandler);
    RegisterOperation<TFormatSectionsRequest>(FormatSectionsHandler);
    RegisterOperation<TSetNoteSeparatorRequest>(SetNoteSeparatorHandler);
}
