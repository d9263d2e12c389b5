#pragma once
// The toolbar picture of a command, for the lists and menus of the layers below the
// program that show commands. Optional: the null object has no pictures, so such lists
// leave their picture column empty.
#include "platform/ServiceSlot.h"

#include <QImage>

#include <cstdint>

class CommandPictures
{
public:
    virtual ~CommandPictures() = default;
    // A null image when the command has no picture.
    virtual QImage Picture(int32_t) const { return {}; }
    // The side of the pictures: the toolbar icon size, the designed 24 without pictures.
    virtual int32_t IconSize() const { return kDesignIconSize; }

    static constexpr int32_t kDesignIconSize = 24;
};

ServiceSlot<CommandPictures> &CommandPicturesSlot();
