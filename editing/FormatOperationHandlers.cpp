/*
 * Connects the formatting requests to the functions that carry them out.
 * RegisterFormatOperationHandlers ties each request type to one handler, which takes the document
 * from the call, unpacks the request's fields and passes them on. Some handlers act on the
 * fragment or range named in the request, others on the document's own selection. Handlers whose
 * main argument may be missing check it first and then leave the document unchanged.
 */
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

void ChangePageSettingsHandler(TOperationCall &call, TChangePageSettingsRequest &request)
{
    ChangePageSettings(call.Doc, request.Change, request.Range);
}

void FormatParagraphsHandler(TOperationCall &call, TFormatParagraphsRequest &request)
{
    if (request.Attrs)
        FormatParagraphs(call.Doc, request.Fragment, request.Range, *request.Attrs);
}

void FormatFontHandler(TOperationCall &call, TFormatFontRequest &request)
{
    if (request.Attrs)
        FormatFont(call.Doc, request.Fragment, request.Range, *request.Attrs, request.Options);
}

void FormatFontRelativeHandler(TOperationCall &call, TFormatFontRelativeRequest &request)
{
    // The target is the document's selection, unlike in FormatFontHandler, which takes its
    // fragment and range from the request.
    FormatFontRelative(call.Doc, &call.Doc.Selection(), nullptr, request.Attribute, request.Step);
}

void ShrinkPageCountHandler(TOperationCall &call, TShrinkPageCountRequest &request)
{
    // The result goes back through the request, which is passed by reference, so the sender can
    // read Shrunk afterwards.
    request.Shrunk = ShrinkPageCount(call.Doc);
}

void FormatTabsHandler(TOperationCall &call, TFormatTabsRequest &request)
{
    if (request.Change)
        FormatTabs(call.Doc, *request.Change);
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

void ApplyStyleHandler(TOperationCall &call, TApplyStyleRequest &request)
{
    // This asks whether a style was given, not which one, so a style numbered 0 is still applied.
    if (request.Style)
        ApplyStyle(call.Doc, &call.Doc.Selection(), nullptr, *request.Style, request.Complete,
                   nullptr, nullptr);
}

void ApplyStyleListInfoHandler(TOperationCall &call, TApplyStyleListInfoRequest &request)
{
    if (!request.Info)
        return;
    // The operation's name depends on whether the info lists any styles. It has to be chosen
    // before the call below, because Info is moved there and can't be relied on afterwards.
    call.Operation.Name = request.Info->Styles.Count() > 0 ? onFormatDocumentStyles : onApplyStyle;
    ApplyStyleListInfo(call.Doc, &call.Doc.Selection(), nullptr, std::move(request.Info));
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

// A new formatting request needs a line here as well as a handler; the template argument must be
// the type the handler takes as its second parameter.
void RegisterFormatOperationHandlers()
{
    RegisterOperation<TChangePageSettingsRequest>(ChangePageSettingsHandler);
    RegisterOperation<TFormatParagraphsRequest>(FormatParagraphsHandler);
    RegisterOperation<TFormatFontRequest>(FormatFontHandler);
    RegisterOperation<TFormatFontRelativeRequest>(FormatFontRelativeHandler);
    // This request carries no data, so a lambda that passes on just the document is enough.
    RegisterOperation<TApplyFormatBrushRequest>(
        [](TOperationCall &call, TApplyFormatBrushRequest &) { ApplyFormatBrush(call.Doc); });
    RegisterOperation<TShrinkPageCountRequest>(ShrinkPageCountHandler);
    RegisterOperation<TFormatTabsRequest>(FormatTabsHandler);
    RegisterOperation<TResetToStyleFormatRequest>(ResetToStyleFormatHandler);
    RegisterOperation<TFormatParagraphRelativeRequest>(FormatParagraphRelativeHandler);
    RegisterOperation<TApplyStyleRequest>(ApplyStyleHandler);
    RegisterOperation<TApplyStyleListInfoRequest>(ApplyStyleListInfoHandler);
    RegisterOperation<TUpdateStyleFromSelectionRequest>(UpdateStyleFromSelectionHandler);
    RegisterOperation<TFormatSectionsRequest>(FormatSectionsHandler);
    RegisterOperation<TSetNoteSeparatorRequest>(SetNoteSeparatorHandler);
}
