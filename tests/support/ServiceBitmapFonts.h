#pragma once
// The service bitmap and a font manager measuring in it, for suites that lay text out as
// the program does. Release removes only what Ensure made, so that later suites of the
// same process find the program as it was: the font manager goes before the bitmap it
// measures in, and a bitmap that an earlier font manager measures in is never replaced.
#include "foundation/fonts/TFontManager.h"
#include "foundation/pictures/TServiceBitmap.h"

class ServiceBitmapFonts
{
public:
    void Ensure()
    {
        createdBitmap_ = !ServiceBitmapExists();
        if (createdBitmap_)
            CreateServiceBitmap();
        createdFontManager_ = !FontManagerExists();
        if (createdFontManager_)
            CreateFontManager(ServiceBitmap().DC());
    }
    void Release()
    {
        if (createdFontManager_)
            DestroyFontManager();
        if (createdBitmap_)
            DestroyServiceBitmap();
        createdFontManager_ = createdBitmap_ = false;
    }

private:
    bool createdBitmap_ = false;
    bool createdFontManager_ = false;
};
