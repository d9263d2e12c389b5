#pragma once
// Envelopes made from the envelope settings: appended to a document as envelope sections
// (operation 48, all of them one undo step), or printed from a document of their own.
#include "editing/Envelope.h"
#include "output/PrintDocument.h"
#include "platform/StringTypes.h"

#include <vector>

struct TEnvelopeOptions;

TEnvelopeSettings EnvelopeSettingsOf(const TEnvelopeOptions &options);
// One envelope per delivery address, in order; from the second on each undo record joins
// the one before it. fresh: the document is new and becomes the first envelope.
void FillEnvelopes(TDoc &doc, const std::vector<WideString> &deliveries,
                   const WideString &returnAddress, const TEnvelopeSettings &settings, bool fresh);
// A new document of the envelopes, printed through the print run.
void PrintEnvelopes(const std::vector<WideString> &deliveries, const WideString &returnAddress,
                    const TEnvelopeSettings &settings, const PrintRequest &request = {});
