#pragma once
// Whether a path lies on a drive the user can take away: a removable device, or a fixed
// disk on the USB or FireWire bus.
#include "platform/DriveInfo.h"
#include "platform/StringTypes.h"

// The decision on a drive description; network, optical and RAM drives never count.
bool DriveCountsAsRemovable(const platform::DriveDescription &drive);

bool IsRemovableDrive(const WideString &path);
platform::DriveType GetDriveTypeOfPath(const WideString &path);
