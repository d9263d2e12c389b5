#pragma once
// ocCreateEnvelope: the document becomes, or gains, an envelope page: a section of the envelope's
// size, in landscape without margins, headers or footers, holding the return address and
// the delivery address in the two envelope address styles at the configured positions.
#include "document/TOperationCode.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;
class TStyleList;

// The envelope dialog's settings: the size in twips and the address positions in
// 1/10000 of the envelope's width (left) and height (top).
struct TEnvelopeSettings
{
    int32_t Width = 13680; // a #10 envelope
    int32_t Height = 5940;
    int32_t DeliveryLeft = 4000;
    int32_t DeliveryTop = 4500;
    int32_t ReturnLeft = 300;
    int32_t ReturnTop = 500;
};

struct TEnvelopeRequest
{
    WideString Delivery;      // lines separated by CR LF
    WideString ReturnAddress; // may be empty
    uint8_t FreshDocument = 0;
    TEnvelopeSettings Settings;
    // The address styles' template; nullptr: the built-in one.
    const TStyleList *Template = nullptr;
};

// The envelope page made from the settings.
struct TCreateEnvelopeRequest
{
    static constexpr TOperationCode kCode = ocCreateEnvelope;
    const TEnvelopeRequest *Envelope = nullptr; // none makes nothing
};

void CreateEnvelope(TDoc &doc, const TEnvelopeRequest &request);
// The built-in address template: "Envelope Address" at 12 points and "Envelope Return" at
// 10 points, in the default font.
const TStyleList &BuiltInEnvelopeTemplate();

void RegisterEnvelopeOperation();
