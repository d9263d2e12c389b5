/*
 * Checks three lookups about drives: the bus read from a sysfs device path, the drive type read
 * from a file system name, and the description of the drive holding a path. The first two get
 * plain strings, while the third asks the running system and needs /proc mounted.
 */
#include "platform/DriveInfo.h"

#include <gtest/gtest.h>

namespace {

using platform::DriveBus;
using platform::DriveType;

TEST(DriveInfo, BusFromTheDevicePath)
{
    struct Case
    {
        const char *path;
        DriveBus bus;
    };
    // The last path guards against loose matching: fwd0 begins with fw, as fw1 does, yet is no
    // FireWire device.
    const Case cases[] = {
        {"/sys/devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0/block/"
         "sdb",
         DriveBus::Usb},
        {"/sys/devices/pci0000:00/0000:00:1e.0/0000:05:00.0/fw1/fw1.0/host7/target7:0:0/block/sdc",
         DriveBus::Ieee1394},
        {"/sys/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda",
         DriveBus::Other},
        {"/sys/devices/pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0/nvme0n1", DriveBus::Other},
        {"/sys/devices/virtual/block/fwd0", DriveBus::Other},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::BusFromSysfsPath(c.path), c.bus) << c.path;
}

TEST(DriveInfo, TypeFromTheFileSystem)
{
    EXPECT_EQ(platform::DriveTypeOfFileSystem("nfs4"), DriveType::Remote);
    EXPECT_EQ(platform::DriveTypeOfFileSystem("cifs"), DriveType::Remote);
    EXPECT_EQ(platform::DriveTypeOfFileSystem("tmpfs"), DriveType::RamDisk);
    EXPECT_EQ(platform::DriveTypeOfFileSystem("iso9660"), DriveType::Optical);
    EXPECT_EQ(platform::DriveTypeOfFileSystem("ext4"), DriveType::Fixed);
    EXPECT_EQ(platform::DriveTypeOfFileSystem("vfat"), DriveType::Fixed);
}

TEST(DriveInfo, AMissingPathIsDescribedByItsExistingFolder)
{
    platform::DriveDescription root = platform::DescribeDriveOf("/");
    // The root's mount point is reported as an empty string, not as "/".
    EXPECT_EQ(root.mountPoint, "");
    EXPECT_NE(root.type, DriveType::Unknown);
    // Nothing below /proc matches, so the nearest existing folder, /proc itself, supplies the
    // mount point.
    platform::DriveDescription proc = platform::DescribeDriveOf("/proc/no/such/file");
    EXPECT_EQ(proc.mountPoint, "/proc");
}

} // namespace
