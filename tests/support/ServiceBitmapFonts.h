#pragma once
// The service bitmap and a font manager measuring in it, for suites that lay text out as
// the program does. Release removes only what Ensure made, so that later suites of the
// same process find the program as it was: the font manager goes before the bitmap it
// measures in, and a bitmap that an earlier font manager measures in is never replaced.
#include "foundation/pictures/TServiceBitmap.h"
#include "tests/support/FontManagerLease.h"

class ServiceBitmapFonts
{
public:
    void Ensure()
    {
        createdBitmap_ = !ServiceBitmapExists();
        if (createdBitmap_)
            CreateServiceBitmap();
        fontManager_.Ensure(ServiceBitmap().DC());
    }
    void Release()
    {
        fontManager_.Release();
        if (createdBitmap_)
            DestroyServiceBitmap();
        createdBitmap_ = false;
    }

private:
    bool createdBitmap_ = false;
    FontManagerLease fontManager_;
};
