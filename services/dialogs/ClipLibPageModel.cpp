/*
 * Works out how the clip list looks for a folder, when the preview strip shows and when a drag
 * begins; no state is kept, and a null folder counts as an empty one.
 */
#include "services/dialogs/ClipLibPageModel.h"

#include "foundation/UIFontScale.h"
#include "services/cliplibrary/ClipLibrary.h"

#include <cstdlib>

namespace {

constexpr int32_t kThumbnailItemHeight = 42;
constexpr int32_t kSymbolsItemHeight = 34;
constexpr int32_t kThumbnailColumn = 50;
constexpr int32_t kSymbolsColumn = 35;
constexpr int32_t kPreviewStripRoom = 190;
constexpr int32_t kDragSquare = 5;

} // namespace

TClipListLook ClipListLookOf(const TClipLibFolder *folder, int32_t flags,
                             int32_t standardItemHeight)
{
    TClipListLook look;
    const bool hasClips = folder != nullptr && !folder->Clips.empty();
    look.symbols = IsSymbolsClipFolder(folder);
    look.thumbnailsBox = hasClips && (IsImagesClipFolder(folder) || look.symbols);
    // The flag alone is not enough: an ordinary folder gets list mode even while the thumbnails
    // flag is set.
    look.thumbnailMode = look.thumbnailsBox && (flags & kClipFlagThumbnails) != 0;
    if (look.thumbnailMode) {
        look.itemHeight = ScaleByUIFont(look.symbols ? kSymbolsItemHeight : kThumbnailItemHeight);
        look.columnWidth = ScaleByUIFont(look.symbols ? kSymbolsColumn : kThumbnailColumn);
    } else {
        look.itemHeight = standardItemHeight;
    }
    look.enabled = hasClips;
    // With clips, row i is Clips[i]; without, row 0 is a placeholder, which is why the list is
    // disabled then.
    if (!hasClips)
        look.rows.push_back(kNoClipsEntry);
    else
        for (const TClipEntry &clip : folder->Clips)
            look.rows.push_back(clip.Name);
    return look;
}

bool ClipPreviewStripShown(int32_t remainingHeight, const TClipLibFolder *folder, int32_t flags)
{
    return remainingHeight >= ScaleByUIFont(kPreviewStripRoom) && folder != nullptr &&
           !folder->Clips.empty() &&
           !(IsSymbolsClipFolder(folder) && (flags & kClipFlagThumbnails) != 0);
}

bool ClipDragStarts(int32_t downX, int32_t downY, int32_t x, int32_t y)
{
    // Both axes must be within the square, edges included: from (100, 100) a move to (105, 95)
    // starts a drag, one to (106, 100) does not.
    return std::abs(x - downX) <= kDragSquare && std::abs(y - downY) <= kDragSquare;
}
