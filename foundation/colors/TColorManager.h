#pragma once
// The program's colour palettes: the current one, resolved from the active colour
// mode's scheme, and a neutral default one for printing and thumbnails; painting uses
// whichever is active. Also names colours for the user and keeps colours chosen for
// white paper readable on the active page background. User-interface thread only.
#include "foundation/colors/TColorPalette.h"
#include "foundation/colors/TColorScheme.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <memory>

class TColorManager
{
public:
    // The current palette starts unresolved (every colour black) and active.
    TColorManager();
    TColorManager(const TColorManager &) = delete;
    TColorManager &operator=(const TColorManager &) = delete;

    // Resolves the active colour mode's scheme into the current palette, resolves the
    // default palette again when it exists (system colours may have changed), then
    // has every document window laid out and repainted.
    void ApplyScheme(const TColorScheme &scheme);
    TColorPalette &GetDefaultPalette();
    TColorPalette &CurrentPalette() { return *current_; }
    TColorPalette &ActivePalette() { return *active_; }
    void UseCurrentPalette() { active_ = current_.get(); }
    void UseDefaultPalette() { active_ = &GetDefaultPalette(); }

    // "Auto" for the automatic colour, the colour's name, else "RGB(r,g,b)".
    static AnsiString GetColorName(uint32_t color);
    // The colour adapted to the active page background.
    uint32_t AdjustToBackground(uint32_t color) const;
    // The colour adapted to the background; the automatic colour as background means the
    // active page background.
    uint32_t AdjustToColor(uint32_t color, uint32_t background) const;

    // Lays out and repaints every document window; connected by the program at start-up.
    std::function<void()> layOutAllDocuments;

private:
    std::unique_ptr<TColorPalette> current_;
    std::unique_ptr<TColorPalette> default_;
    TColorPalette *active_;
};

// The program's colour manager.
TColorManager &ColorManager();
