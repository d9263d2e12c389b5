/*
 * Holds the window-free decisions behind the file dialogs' previews and folder history box. The
 * functions keep no state; apart from ApplyFolderComboItem, which edits the history list handed to
 * it, they compute a result from their arguments. Sizes and zooms are guarded against empty
 * pictures and tiny rooms, so callers may pass what they measured.
 */
#include "services/dialogs/FilePreviewModel.h"

#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "foundation/settings/TFileList.h"

#include <algorithm>
#include <cmath>

bool IsPreviewableName(const WideString &name)
{
    return !name.empty() && name.find_first_of(u"*?") == WideString::npos;
}

std::vector<TPreviewPropertyLine> PreviewPropertyLines(const TDocProps &props, int32_t format,
                                                       const TPreviewFileFacts &facts)
{
    std::vector<TPreviewPropertyLine> lines;
    const bool plainText = format == dfText;
    if (!plainText) {
        lines = {{"Title:", props.Title},       {"Subject:", props.Subject},
                 {"Author:", props.Author},     {"Manager:", props.Manager},
                 {"Company:", props.Company},   {"Category:", props.Category},
                 {"Keywords:", props.Keywords}, {"Comment:", props.Description}};
    }
    lines.push_back({"Created on:", facts.Created});
    if (plainText)
        return lines;
    // When the change time equals the creation time, the author of the change is left out along
    // with it.
    if (!facts.Modified.empty() && facts.Modified != facts.Created) {
        lines.push_back({"Last modified on:", facts.Modified});
        if (!facts.ModifiedBy.empty())
            lines.push_back({"Last modified by:", facts.ModifiedBy});
    }
    if (props.Revision >= 1) {
        const std::string number = std::to_string(props.Revision);
        lines.push_back({"Revision number:", WideString(number.begin(), number.end())});
    }
    return lines;
}

std::vector<TFolderComboItem> FolderComboItems(const TFileList &history)
{
    std::vector<TFolderComboItem> items;
    for (const WideString &folder : history.Items())
        items.push_back({TFolderItemKind::Folder, folder});
    if (!items.empty()) {
        items.push_back({TFolderItemKind::Separator, u"----------"});
        items.push_back({TFolderItemKind::RemoveObsolete, u"Remove Obsolete"});
        items.push_back({TFolderItemKind::RemoveAll, u"Remove All"});
    }
    items.push_back({TFolderItemKind::EditHistory, u"Edit History List..."});
    return items;
}

bool ApplyFolderComboItem(TFolderItemKind kind, TFileList &history)
{
    switch (kind) {
    case TFolderItemKind::RemoveObsolete:
        return history.RemoveMissing();
    case TFolderItemKind::RemoveAll: {
        // Read before the list is emptied, since afterwards it could no longer tell whether
        // anything was removed.
        const bool had = !history.Items().empty();
        history.SetItems({});
        return had;
    }
    default:
        return false;
    }
}

int32_t ImagePreviewZoom(int32_t pictureWidth, int32_t pictureHeight, int32_t roomWidth,
                         int32_t roomHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return 100;
    if (pictureWidth <= roomWidth && pictureHeight <= roomHeight)
        return 100;
    // An 800x600 picture in a 400x450 room gives 50 and 75, so the zoom is 50. The 64-bit product
    // keeps wide pictures from overflowing, and the division rounds down so that the result still
    // fits.
    const int64_t byWidth = int64_t(roomWidth) * 100 / pictureWidth;
    const int64_t byHeight = int64_t(roomHeight) * 100 / pictureHeight;
    return static_cast<int32_t>(std::max<int64_t>(std::min(byWidth, byHeight), 1));
}

TPreviewWindowSize FollowPictureProportions(int32_t pictureWidth, int32_t pictureHeight,
                                            int32_t border, TPreviewWindowSize before,
                                            TPreviewWindowSize dragged, int32_t minWidth,
                                            TPreviewWindowSize largest)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || dragged == before)
        return dragged;
    const double w = pictureWidth;
    const double h = pictureHeight;
    // The border is on both sides, so it comes off twice before the picture's own scale is taken.
    const double byWidth = (dragged.Width - 2.0 * border) / w;
    const double byHeight = (dragged.Height - 2.0 * border) / h;
    double scale = byHeight;
    // Picture 400x200, border 10, window dragged from 420x220 to 620x220: the height stayed, so
    // the scale is 600 / 400 = 1.5 and the new height 200 * 1.5 + 20 = 320.
    if (dragged.Height == before.Height)
        scale = byWidth;
    else if (dragged.Width != before.Width)
        scale = std::min(byWidth, byHeight);
    scale = std::max(scale, (minWidth - 2.0 * border) / w);
    // Applied after the minimum, so the largest size wins where the two conflict; a zero size
    // there means no limit.
    if (largest.Width > 0 && largest.Height > 0)
        scale = std::min(
            {scale, (largest.Width - 2.0 * border) / w, (largest.Height - 2.0 * border) / h});
    // Last of the limits: the picture's shorter side keeps at least one pixel, even if the window
    // then exceeds the largest size.
    scale = std::max(scale, 1.0 / std::min(w, h));
    const auto side = [border, scale](double length) {
        return static_cast<int32_t>(std::lround(length * scale)) + 2 * border;
    };
    // A tall picture held down by the largest height can come out narrower than minWidth. The
    // width alone is then raised, giving up the proportions, but not past the largest width.
    return {std::max(side(w), std::min(minWidth, largest.Width > 0 ? largest.Width : minWidth)),
            side(h)};
}
