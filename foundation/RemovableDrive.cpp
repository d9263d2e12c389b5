/*
 * Describes the drive a path lies on and judges it by type and bus.
 */
#include "foundation/RemovableDrive.h"

#include "foundation/FolderPaths.h"

bool DriveCountsAsRemovable(const platform::DriveDescription &drive)
{
    if (drive.type == platform::DriveType::Removable)
        return true;
    // Any bus but Other makes a fixed disk count, including values added to DriveBus later.
    return drive.type == platform::DriveType::Fixed && drive.bus != platform::DriveBus::Other;
}

bool IsRemovableDrive(const WideString &path)
{
    return DriveCountsAsRemovable(platform::DescribeDriveOf(LocalPath(path)));
}

platform::DriveType GetDriveTypeOfPath(const WideString &path)
{
    return platform::DescribeDriveOf(LocalPath(path)).type;
}
