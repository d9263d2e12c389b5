#include "foundation/UIFontScale.h"

#include "platform/MulDiv.h"

namespace {
int32_t uiFontHeight = DesignUIFontHeight;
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
    if (uiFontHeight == DesignUIFontHeight)
        return pixels;
    return platform::MulDiv(pixels, uiFontHeight, DesignUIFontHeight);
}
