/*
 * Builds envelopes from addresses and settings, then prints them or paints a preview.
 * FillEnvelopes performs one create operation per delivery address on any document;
 * EnvelopeDocument uses it on a new windowless document and lays the result out. PrintEnvelopes
 * and EnvelopePreviewImage both start from that document, which lives only as long as the call.
 */
#include "output/Envelopes.h"

#include "document/DocStateFlags.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/undo/TOperation.h"
#include "document/undo/TOperationHistory.h"
#include "foundation/settings/OptionRecords.h"
#include "layout/PagePainter.h"
#include "layout/Pagination.h"

#include <algorithm>

void FillEnvelopes(TDoc &doc, const std::vector<WideString> &deliveries,
                   const WideString &returnAddress, const TEnvelopeSettings &settings, bool fresh,
                   const TStyleList *fonts)
{
    for (size_t i = 0; i < deliveries.size(); ++i) {
        TEnvelopeRequest request{deliveries[i], returnAddress, uint8_t(fresh && i == 0 ? 1 : 0),
                                 settings, fonts};
        // The newest undo entry is compared before and after, so that an operation that recorded
        // nothing does not chain an older entry. With three addresses the first record stays plain
        // and the second and third are chained to it, which makes one undo step.
        const TOperation *before = doc.History().UndoEntry();
        Perform(doc, TCreateEnvelopeRequest{&request});
        TOperation *made = doc.History().UndoEntry();
        if (i > 0 && made && made != before)
            made->Flags |= ofChained;
    }
}

TEnvelopeSettings EnvelopeSettingsOf(const TEnvelopeOptions &options)
{
    TEnvelopeSettings settings;
    settings.Width = options.Width;
    settings.Height = options.Height;
    settings.DeliveryLeft = options.DA_Left;
    settings.DeliveryTop = options.DA_Top;
    settings.ReturnLeft = options.RA_Left;
    settings.ReturnTop = options.RA_Top;
    return settings;
}

EnvelopeFeed EnvelopeFeedOf(const TEnvelopeOptions &options)
{
    // The stored method is forced into 0 to 5, so a 9 is read as 5; any face value but 0 means
    // face up.
    return {std::clamp<int32_t>(options.Flags[1], 0, 5), options.Flags[2] != 0};
}

std::unique_ptr<TDoc> EnvelopeDocument(const std::vector<WideString> &deliveries,
                                       const WideString &returnAddress,
                                       const TEnvelopeSettings &settings, const TStyleList *fonts)
{
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    // Set up as new documents are: without it its only paragraph has no paragraph mark,
    // and the last address line lost its last letter to a line of its own.
    doc->InitNewDocument();
    FillEnvelopes(*doc, deliveries, returnAddress, settings, true, fonts);
    // Layout comes after filling, because the page count and the painting depend on the finished
    // pages.
    doc->SetViewMode(vmPrintLayout);
    PaginateAll(*doc);
    return doc;
}

bool PrintEnvelopes(const std::vector<WideString> &deliveries, const WideString &returnAddress,
                    const TEnvelopeSettings &settings, const EnvelopeFeed &feed,
                    const TStyleList *fonts)
{
    if (deliveries.empty())
        return false;
    std::unique_ptr<TDoc> doc = EnvelopeDocument(deliveries, returnAddress, settings, fonts);
    // Pages count from 0. A document without pages gives a last page of -1, which
    // PrintEnvelopePages refuses.
    return PrintEnvelopePages(*doc, 0, PageCount(*doc) - 1, feed);
}

bool EnvelopePreviewImage(const WideString &delivery, const WideString &returnAddress,
                          const TEnvelopeSettings &settings, QImage &image, const TStyleList *fonts)
{
    std::unique_ptr<TDoc> doc = EnvelopeDocument({delivery}, returnAddress, settings, fonts);
    // Painted as for printing: no tinted margins.
    const StateFlagScope output(*doc, {sfOutsideWindow});
    return PaintPageImage(*doc, 0, image);
}
