/*
 * Reads and changes the fonts of the two envelope address styles, which are kept as a small RTF
 * document in the envelope options. Reading and storing both start from
 * LoadEnvelopeAddressTemplate, which falls back to the built-in template. Storing changes one
 * style in that document and saves the whole of it back, so the other style is carried along.
 */
#include "output/EnvelopeAddressFonts.h"

#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "document/TPar.h"
#include "document/styles/TStyle.h"
#include "files/DocumentLoader.h"
#include "files/SavingDriver.h"
#include "foundation/TMemory.h"
#include "foundation/settings/OptionRecords.h"
#include "services/templates/Templates.h"
#include "sideboard/RtfOneLine.h"

#include <string_view>

namespace {

// The options merely borrow the caller's bytes, so the buffer is detached on success and failure
// alike. A failed load gives null.
std::unique_ptr<TDoc> LoadRtf(const AnsiString &rtf)
{
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    options.Init(reinterpret_cast<const uint8_t *>(rtf.data()), int32_t(rtf.size()));
    options.Format = dfRtf;
    const bool loaded = static_cast<bool>(LoadDocument(*doc, options));
    options.Buffer = nullptr; // the text is the caller's
    options.BufferLength = 0;
    return loaded ? std::move(doc) : nullptr;
}

bool HoldsBothStyles(const TDoc &doc)
{
    return doc.Styles().FindBuiltIn(kEnvelopeAddressStyle) >= 0 &&
           doc.Styles().FindBuiltIn(kEnvelopeReturnStyle) >= 0;
}

} // namespace

std::unique_ptr<TDoc> LoadEnvelopeAddressTemplate(const TEnvelopeOptions &options)
{
    // A stored text that does not load or lacks either style is passed over for the built-in one;
    // the result is null if that fails too.
    if (!options.AddrFont.empty())
        if (std::unique_ptr<TDoc> stored = LoadRtf(options.AddrFont);
            stored && HoldsBothStyles(*stored))
            return stored;
    return LoadRtf(LoadBuiltInTemplateText("ENVADDRFNT"));
}

TCharAttrs EnvelopeAddressFont(const TEnvelopeOptions &options, int32_t style)
{
    TCharAttrs attrs;
    ClearCharAttrs(attrs);
    const std::unique_ptr<TDoc> fonts = LoadEnvelopeAddressTemplate(options);
    const int32_t index = fonts ? fonts->Styles().FindBuiltIn(TBuiltInStyleId(style)) : -1;
    if (index >= 0)
        attrs = fonts->Styles()[index].CharAttrs;
    // What the style leaves unset is the default (12 points reads back as unset).
    TCharAttrs defaults;
    SetDefaultCharAttrs(defaults);
    for (int n = 0; n < kCharAttrCount; ++n)
        if (attrs[n] == kUnsetCharAttr)
            attrs[n] = defaults[n];
    return attrs;
}

// AddrFont is assigned as the last step, so a missing style or a failed save leaves the old
// setting in place.
bool StoreEnvelopeAddressFont(TEnvelopeOptions &options, int32_t style, const TCharAttrs &font)
{
    const std::unique_ptr<TDoc> fonts = LoadEnvelopeAddressTemplate(options);
    const int32_t index = fonts ? fonts->Styles().FindBuiltIn(TBuiltInStyleId(style)) : -1;
    if (index < 0)
        return false;
    fonts->Styles()[index].CharAttrs = font;
    TMemory rtf;
    TDocSavingOptions saving;
    saving.Target = kSaveToMemory;
    saving.Format = dfRtf;
    saving.Flags = SaveFlagCopy;
    const int32_t last = fonts->MainCount() - 1;
    // Spans the main text from its first position to the end of its last paragraph.
    MakeRange(0, 0, last, fonts->ParagraphAt(last)->Length(), saving.Range);
    saving.TargetBuffer = &rtf;
    // Empty output counts as failure, since an empty AddrFont would select the built-in template.
    if (!SaveDocument(*fonts, saving).Succeeded || rtf.Size() == 0)
        return false;
    options.AddrFont = RtfOneLine(
        std::string_view(reinterpret_cast<const char *>(rtf.Data()), size_t(rtf.Size())));
    return true;
}
