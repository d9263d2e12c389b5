#pragma once
// What kind of drive holds a path: the mount that contains it and what sysfs says about
// the block device behind that mount. Stands in for the drive types and the storage
// property query of the program's portable-mode decision.
#include "platform/StringTypes.h"

#include <string_view>

namespace platform {

enum class DriveType
{
    Unknown,
    Removable,
    Fixed,
    Remote,
    Optical,
    RamDisk
};
enum class DriveBus
{
    Other,
    Usb,
    Ieee1394
};

struct DriveDescription
{
    AnsiString mountPoint; // the "drive part": the mount point, no trailing slash ("" for "/")
    DriveType type = DriveType::Unknown;
    DriveBus bus = DriveBus::Other;
};

// path: UTF-8; need not exist (its nearest existing folder is described).
DriveDescription DescribeDriveOf(const AnsiString &path);

// The bus a block device hangs on, from its resolved sysfs path
// ("/sys/devices/pci0000:00/.../usb2/2-1/.../block/sdb").
DriveBus BusFromSysfsPath(std::string_view devicePath);

// The drive type that a file system type alone decides; Fixed for a disk file system.
DriveType DriveTypeOfFileSystem(std::string_view fileSystem);

} // namespace platform
