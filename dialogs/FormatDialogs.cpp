#include "dialogs/FormatDialogs.h"

// Until the paragraph dialog is built every caller gets Cancel's answer.
bool ShowParagraphFormatDialog(TParAttrs &, int32_t, int32_t)
{
    return false;
}
