#pragma once
// The thumbnails of the picture layout menu items: the seven wrapping styles and the nine
// positions on the page, each framed in grey, or in red while its command is checked.
#include "app/core/CommandIds.h"

#include <QImage>

// Whether the menu item of the command shows a picture layout thumbnail.
bool IsPictureLayoutItem(TCommandId id);
// The command's thumbnail alone; a null image for another command.
QImage PictureLayoutThumbnail(TCommandId id);
// The thumbnail framed for a menu item.
QImage FramedPictureLayoutThumbnail(TCommandId id, bool checked);
