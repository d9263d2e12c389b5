#include "output/Envelopes.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TOperation.h"
#include "document/TOperationHistory.h"
#include "foundation/OptionRecords.h"

void FillEnvelopes(TDoc &doc, const std::vector<WideString> &deliveries,
                   const WideString &returnAddress, const TEnvelopeSettings &settings, bool fresh)
{
    for (size_t i = 0; i < deliveries.size(); ++i) {
        TEnvelopeRequest request{deliveries[i], returnAddress, uint8_t(fresh && i == 0 ? 1 : 0),
                                 settings, nullptr};
        const TOperation *before = doc.History().UndoEntry();
        PerformWithArg(doc, ocCreateEnvelope, &request);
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

void PrintEnvelopes(const std::vector<WideString> &deliveries, const WideString &returnAddress,
                    const TEnvelopeSettings &settings, const PrintRequest &request)
{
    if (deliveries.empty())
        return;
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    FillEnvelopes(*doc, deliveries, returnAddress, settings, true);
    PrintRequest envelopes = request;
    envelopes.WithEnvelopePages = true;
    PrintDocument(*doc, envelopes);
}
