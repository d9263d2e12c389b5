/*
 * Keeps two resolved palettes and a pointer to the one in use. The constructor makes the current
 * palette and ApplyScheme refills it; the default palette is made on first request. The adjusting
 * methods read the page background through the pointer, so their result depends on which palette
 * is active.
 */
#include "foundation/colors/TColorManager.h"

#include "embedded/UITextIds.h"
#include "foundation/colors/ColorContrast.h"
#include "foundation/colors/HighlightColors.h"
#include "foundation/colors/NamedColors.h"
#include "foundation/text/UITextCatalogue.h"

#include <cstdio>

TColorManager::TColorManager()
    : current_(std::make_unique<TColorPalette>()), active_(current_.get())
{
    // Until a scheme is applied the program paints in the default colours, never in black.
    current_->Resolve(TColorScheme{});
}

void TColorManager::ApplyScheme(const TColorScheme &scheme)
{
    // Both palettes are refilled in place, so active_ and references handed out earlier stay
    // valid.
    current_->Resolve(scheme);
    if (default_)
        default_->Resolve(BuiltInDefaultScheme());
    // Runs last, so that the documents are laid out with the new colours.
    if (layOutAllDocuments)
        layOutAllDocuments();
}

TColorPalette &TColorManager::GetDefaultPalette()
{
    if (!default_) {
        default_ = std::make_unique<TColorPalette>();
        default_->Resolve(BuiltInDefaultScheme());
    }
    return *default_;
}

AnsiString TColorManager::GetColorName(uint32_t color)
{
    if (color == kAutomaticColor)
        return GetUIText(kTextAuto);
    if (const char *name = FindColorName(color))
        return name;
    char text[32];
    // Red is the low byte: 0x00332211 becomes "RGB(17,34,51)" if it has no name.
    std::snprintf(text, sizeof text, "RGB(%u,%u,%u)", color & 0xFF, color >> 8 & 0xFF,
                  color >> 16 & 0xFF);
    return text;
}

uint32_t TColorManager::AdjustToBackground(uint32_t color) const
{
    return AdaptColorToBackground(active_->Color(csPageBackground), color);
}

uint32_t TColorManager::AdjustToColor(uint32_t color, uint32_t background) const
{
    // The automatic colour is a marker, not a colour to measure contrast against, so it is
    // replaced first.
    if (background == kAutomaticColor)
        background = active_->Color(csPageBackground);
    return AdaptColorToBackground(background, color);
}

TColorManager &ColorManager()
{
    static TColorManager manager;
    return manager;
}
