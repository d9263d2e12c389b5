/*
 * Runs creation and destruction in mirrored order; SharedGlyphStrip() is called for its effect
 * alone, its result being ignored.
 */
#include "foundation/UtilsStartUp.h"

#include "foundation/fonts/TFontManager.h"
#include "foundation/pictures/SharedGlyphStrip.h"
#include "foundation/pictures/TServiceBitmap.h"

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
