#include "support/HeadlessDocumentServices.h"

#include "document/TDoc.h"
#include "foundation/TColorManager.h"
#include "foundation/TColorScheme.h"
#include "foundation/TFontManager.h"
#include "foundation/TServiceBitmap.h"

namespace {

constexpr int32_t kEnglishUnitedStates = 0x0409;

} // namespace

HeadlessDocumentServices::HeadlessDocumentServices()
    : lineLayout_(ServiceBitmap().DC(), lineContext_)
{
    DocumentUnitStartup(kEnglishUnitedStates, FontManager().DefaultFont());
    TColorScheme scheme = BuiltInDefaultScheme();
    scheme.Slots[csPageMargin] = kUnsetSchemeColor;
    ColorManager().CurrentPalette().Resolve(scheme);
    ColorManager().UseCurrentPalette();
}
