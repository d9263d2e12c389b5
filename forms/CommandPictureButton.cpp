/*
 * Gives a tool button the picture of a command from the installed CommandPictures, at their icon
 * size.
 */
#include "forms/CommandPictureButton.h"

#include "forms/CommandPictures.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

bool ShowCommandPicture(QToolButton &button, int32_t command)
{
    const CommandPictures &pictures = CommandPicturesSlot().Get();
    const QImage picture = pictures.Picture(command);
    // Tested before the button is touched, so a failure changes nothing on it.
    if (picture.isNull())
        return false;
    const int32_t side = pictures.IconSize();
    button.setIcon(QIcon(QPixmap::fromImage(picture)));
    button.setIconSize(QSize(side, side));
    button.setToolButtonStyle(Qt::ToolButtonIconOnly);
    return true;
}
