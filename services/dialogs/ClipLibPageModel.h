#pragma once
// What the Clip Library page shows for a folder, decided apart from its controls: the
// "Thumbnails" box, list or thumbnail mode and their item sizes, the "(None)" entry of an
// empty folder, and when the preview strip has room.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TClipLibFolder;

// The ClipLib flags.
constexpr int32_t kClipFlagThumbnails = 0x1;
constexpr int32_t kClipFlagShowPreview = 0x2;
constexpr int32_t kClipFlagReplaceNames = 0x4;

constexpr char16_t kNoClipsEntry[] = u"(None)";

struct TClipListLook
{
    bool thumbnailsBox = false; // shown for an "Images" or "Symbols" folder with clips
    bool thumbnailMode = false;
    bool symbols = false;
    bool enabled = false;
    int32_t itemHeight = 0;
    int32_t columnWidth = 0;      // thumbnail columns; 0 in list mode
    std::vector<WideString> rows; // clip names, or the single "(None)"
};

// standardItemHeight: the list's own item height in list mode.
TClipListLook ClipListLookOf(const TClipLibFolder *folder, int32_t flags,
                             int32_t standardItemHeight);

// The preview strip below the list: room left (UI-font scaled 190 pixels), clips in the
// folder, and not a "Symbols" folder shown as thumbnails.
bool ClipPreviewStripShown(int32_t remainingHeight, const TClipLibFolder *folder, int32_t flags);

// A drag starts from a move with the left button while the pointer is still within
// 5 pixels of where it went down.
bool ClipDragStarts(int32_t downX, int32_t downY, int32_t x, int32_t y);
