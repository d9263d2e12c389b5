#pragma once
// The fonts of the two envelope address styles ("envelope address", built-in style 36, and
// "envelope return", 37): a small template document kept as one line of RTF in the
// "AddrFont" setting, or the built-in one (12 and 10 points in the default font) when the
// setting is empty or lacks one of the styles.
#include "document/TCharAttrs.h"

#include <memory>

class TDoc;
struct TEnvelopeOptions;

constexpr int32_t kEnvelopeAddressStyle = 36;
constexpr int32_t kEnvelopeReturnStyle = 37;

// The template as a document without a window; its style list is the envelopes' template.
std::unique_ptr<TDoc> LoadEnvelopeAddressTemplate(const TEnvelopeOptions &options);
// The style's character format in the template, defaults filled in.
TCharAttrs EnvelopeAddressFont(const TEnvelopeOptions &options, int32_t style);
// The style takes the format; the template is written back into "AddrFont" without line
// ends. False (and the setting unchanged) when it cannot be written.
bool StoreEnvelopeAddressFont(TEnvelopeOptions &options, int32_t style, const TCharAttrs &font);
