/*
 * Replaces the program-wide default character formats and the current palette while an instance
 * lives. The constructor's initialisers save the old state before its body overwrites it, and the
 * destructor writes it back.
 */
#include "support/HeadlessDocumentServices.h"

#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "foundation/colors/TColorManager.h"
#include "foundation/colors/TColorScheme.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/pictures/TServiceBitmap.h"

namespace {

constexpr int32_t kEnglishUnitedStates = 0x0409;

} // namespace

HeadlessDocumentServices::HeadlessDocumentServices()
    : previousLanguage_(DefaultCharAttrs()[caLanguage]), previousDefaultFont_(DefaultFontHandle()),
      previousPalette_(ColorManager().CurrentPalette()),
      previousPaletteWasActive_(&ColorManager().ActivePalette() ==
                                &ColorManager().CurrentPalette()),
      lineLayout_(ServiceBitmap().DC(), lineContext_)
{
    // English (United States) and the font manager's default font make layout independent of
    // earlier settings.
    DocumentUnitStartup(kEnglishUnitedStates, FontManager().DefaultFont());
    TColorScheme scheme = BuiltInDefaultScheme();
    scheme.Slots[csPageMargin] = kUnsetSchemeColor;
    ColorManager().CurrentPalette().Resolve(scheme);
    ColorManager().UseCurrentPalette();
}

HeadlessDocumentServices::~HeadlessDocumentServices()
{
    InitDefaultCharFormats(previousLanguage_, previousDefaultFont_);
    ColorManager().CurrentPalette() = previousPalette_;
    // The constructor made the current palette active, so this switch is needed only if another
    // was active before.
    if (!previousPaletteWasActive_)
        ColorManager().UseDefaultPalette();
}
