#pragma once
// A font manager for suites that measure text: made only when the program has none, and
// removed only when made here, so that later suites of the same process find the program
// as it was.
#include "foundation/fonts/TFontManager.h"

class FontManagerLease
{
public:
    void Ensure(platform::DeviceContext &measuringContext)
    {
        if (FontManagerExists())
            return;
        CreateFontManager(measuringContext);
        created_ = true;
    }
    void Release()
    {
        if (created_)
            DestroyFontManager();
        created_ = false;
    }

private:
    bool created_ = false;
};
