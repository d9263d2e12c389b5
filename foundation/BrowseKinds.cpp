/*
 * Reads the stored browse kind and forces it into range: 20 gives 12, -1 gives 0.
 */
#include "foundation/BrowseKinds.h"

#include "foundation/settings/TOptionsHolder.h"

#include <algorithm>

uint8_t BrowseObjectKind()
{
    return static_cast<uint8_t>(
        std::clamp<int32_t>(GetOptionsHolder().General.NavObjType, 0, kBrowseKindCount - 1));
}
