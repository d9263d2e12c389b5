#include "foundation/UtilsStartUp.h"

#include "foundation/SharedGlyphStrip.h"
#include "foundation/TFontManager.h"
#include "foundation/TServiceBitmap.h"

void UtilsStartUp()
{
    CreateServiceBitmap();
    CreateFontManager(ServiceBitmap().DC());
    SharedGlyphStrip();
}

void UtilsShutDown()
{
    DestroyFontManager();
    DestroyServiceBitmap();
}
