#include "foundation/UtilsStartUp.h"

#include "foundation/TFontManager.h"
#include "foundation/TServiceBitmap.h"

void UtilsStartUp()
{
    CreateServiceBitmap();
    CreateFontManager(ServiceBitmap().DC());
}

void UtilsShutDown()
{
    DestroyFontManager();
    DestroyServiceBitmap();
}
