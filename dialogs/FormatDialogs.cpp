#include "dialogs/FormatDialogs.h"

// Until the dialogs are built every caller gets Cancel's answer.
bool ShowFontFormatDialog(TCharAttrs &, int32_t, int32_t)
{
    return false;
}
bool ShowParagraphFormatDialog(TParAttrs &, int32_t, int32_t)
{
    return false;
}
