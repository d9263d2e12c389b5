/*
 * Keeps one program-wide font height, read afresh at each scaling: with height 26, a size of 10
 * pixels becomes 20.
 */
#include "foundation/UIFontScale.h"

#include "platform/MulDiv.h"

namespace {
int32_t uiFontHeight = kDesignUiFontHeight;
}

int32_t GetUIFontHeight()
{
    return uiFontHeight;
}

void SetUIFontHeight(int32_t pixels)
{
    uiFontHeight = pixels;
}

int32_t ScaleByUIFont(int32_t pixels)
{
    if (uiFontHeight == kDesignUiFontHeight)
        return pixels;
    return platform::MulDiv(pixels, uiFontHeight, kDesignUiFontHeight);
}
