#pragma once
// Envelopes made from the envelope settings: appended to a document as envelope sections
// (ocCreateEnvelope, all of them one undo step), or printed from a document of their own.
#include "editing/sections/Envelope.h"
#include "output/EnvelopePrinting.h"
#include "platform/StringTypes.h"

#include <memory>
#include <vector>

class QImage;

struct TEnvelopeOptions;

TEnvelopeSettings EnvelopeSettingsOf(const TEnvelopeOptions &options);
// One envelope per delivery address, in order; from the second on each undo record joins
// the one before it. fresh: the document is new and becomes the first envelope. The
// address styles come from fonts (the address-font template), else the built-in ones.
void FillEnvelopes(TDoc &doc, const std::vector<WideString> &deliveries,
                   const WideString &returnAddress, const TEnvelopeSettings &settings, bool fresh,
                   const TStyleList *fonts = nullptr);
// The feed method and face of the envelope settings.
EnvelopeFeed EnvelopeFeedOf(const TEnvelopeOptions &options);
// A new document of one envelope per delivery address, in print layout and laid out.
std::unique_ptr<TDoc> EnvelopeDocument(const std::vector<WideString> &deliveries,
                                       const WideString &returnAddress,
                                       const TEnvelopeSettings &settings,
                                       const TStyleList *fonts = nullptr);
// A new document of the envelopes, printed after the envelope print dialog; false when
// nothing was printed.
bool PrintEnvelopes(const std::vector<WideString> &deliveries, const WideString &returnAddress,
                    const TEnvelopeSettings &settings, const EnvelopeFeed &feed = {},
                    const TStyleList *fonts = nullptr);
// The first envelope as it will print, at the screen's size; false when it has no page.
bool EnvelopePreviewImage(const WideString &delivery, const WideString &returnAddress,
                          const TEnvelopeSettings &settings, QImage &image,
                          const TStyleList *fonts = nullptr);
