/*
 * Sets the toolbar sizes for the screen's resolution and offers the strip's pictures to the lower
 * layers until the clean-up.
 */
#include "app/wiring/ProgramToolbarPictures.h"

#include "app/shell/toolbars/ToolbarImageStrip.h"
#include "forms/CommandPictures.h"
#include "foundation/ScreenUnits.h"

#include <memory>

namespace {

std::unique_ptr<ScopedService<CommandPictures>> &InstalledPictures()
{
    static std::unique_ptr<ScopedService<CommandPictures>> installed;
    return installed;
}

} // namespace

void LoadToolbarImageTables()
{
    InitToolbarSizes(ScreenDpi());
    InstalledPictures() = std::make_unique<ScopedService<CommandPictures>>(CommandPicturesSlot(),
                                                                           ToolbarStripPictures());
}

void FreeToolbarImages()
{
    // The service goes first, so that no list can ask for pictures from a strip already released.
    InstalledPictures().reset();
    ReleaseToolbarStrip();
}
