#pragma once
// The rules of the extended open and save dialogs that need no window: which names the
// preview loads, the lines of the document-properties preview, the items of the folder
// history box and the zoom of the picture preview window.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

struct TDocProps;
class TFileList;

enum TPreviewMode : uint8_t
{
    pmNoPreview = 0,
    pmReadable = 1,
    pmPageLayout = 2,
    pmProperties = 3,
};

// Not empty and no mask: a name being typed as "*.rtf" is a filter, not a file.
bool IsPreviewableName(const WideString &name);

struct TPreviewPropertyLine
{
    AnsiString Label;
    WideString Value; // empty shows as "(None)"
};

// The document-properties preview: the descriptive fields except for plain text, always
// the creation time, then the last change (when set and not the creation time), its
// author when known and the revision from 1 up, again except for plain text.
struct TPreviewFileFacts
{
    WideString Created;
    WideString Modified;
    WideString ModifiedBy;
};
std::vector<TPreviewPropertyLine> PreviewPropertyLines(const TDocProps &props, int32_t format,
                                                       const TPreviewFileFacts &facts);

enum class TFolderItemKind : uint8_t
{
    Folder,
    Separator,
    RemoveObsolete,
    RemoveAll,
    EditHistory,
};

struct TFolderComboItem
{
    TFolderItemKind Kind;
    WideString Text;
};

// The history's folders, and when there are any a separator, "Remove Obsolete" and
// "Remove All"; always last "Edit History List...".
std::vector<TFolderComboItem> FolderComboItems(const TFileList &history);
// The command items act on the list; whether it changed (folders and the separator do not).
bool ApplyFolderComboItem(TFolderItemKind kind, TFileList &history);

// The preview window's zoom in percent: 100 when the picture fits the room, else the
// largest that fits; at least 1.
int32_t ImagePreviewZoom(int32_t pictureWidth, int32_t pictureHeight, int32_t roomWidth,
                         int32_t roomHeight);

struct TPreviewWindowSize
{
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const TPreviewWindowSize &) const = default;
};

// The picture preview window after the user dragged its frame from before to dragged:
// the size that keeps the picture's proportions inside the border. A side edge (the width
// changed alone) drives the height, the top or bottom edge the width, a corner the smaller
// of the two scales; never narrower than minWidth nor beyond largest.
TPreviewWindowSize FollowPictureProportions(int32_t pictureWidth, int32_t pictureHeight,
                                            int32_t border, TPreviewWindowSize before,
                                            TPreviewWindowSize dragged, int32_t minWidth,
                                            TPreviewWindowSize largest);
