/*
 * Fills the one program-wide record of a copied paragraph format, which is created on first use
 * and overwritten by later copies.
 */
#include "document/TParFormatClipboard.h"

TParFormatClipboard &ParFormatClipboard()
{
    static TParFormatClipboard clipboard;
    return clipboard;
}

void CopyParFormatToClipboard(const TParAttrs &parAttrs, const WideString &styleName)
{
    TParFormatClipboard &clipboard = ParFormatClipboard();
    clipboard.ParAttrs = parAttrs;
    clipboard.Setting16 = kUnsetParWord;
    for (int8_t &setting : clipboard.Settings8)
        setting = kUnsetParByte;
    clipboard.Setting32 = kUnsetParAttr;
    clipboard.StyleName = styleName;
    if (!clipboard.Codes)
        clipboard.Codes = std::make_unique<TMemory>();
    // Codes from an earlier copy do not belong to the new format; the buffer itself is reused.
    clipboard.Codes->Clear();
    clipboard.Filled = true;
}
