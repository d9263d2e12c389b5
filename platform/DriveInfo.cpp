/*
 * Works out the kind of drive behind a path in two stages. DescribeDriveOf resolves the path,
 * picks the mount holding it from a fresh read of the mount table, and lets the file system name
 * decide the type. Only the type Fixed leads on to sysfs, where the mount's device number is
 * followed to a whole disk for the bus and the removable flag. A failed lookup ends the search
 * early, and the answer keeps what was found so far.
 */
#include "platform/DriveInfo.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace platform {

namespace {

namespace fs = std::filesystem;

struct Mount
{
    AnsiString point;
    AnsiString device; // "major:minor"
    AnsiString fileSystem;
};

// Mount points in mountinfo escape blanks, tabs, newlines and backslashes as octal.
AnsiString UnescapeMountField(std::string_view field)
{
    AnsiString out;
    for (size_t i = 0; i < field.size(); ++i) {
        // Three characters must follow the backslash and are read in base 8: \040 gives 4 * 8 + 0
        // = 32, a blank. Anything else is kept as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            int value = 0;
            bool octal = true;
            for (size_t k = 1; k <= 3; ++k) {
                char c = field[i + k];
                octal = octal && c >= '0' && c <= '7';
                value = value * 8 + (c - '0');
            }
            if (octal) {
                out.push_back(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

std::vector<Mount> ReadMounts()
{
    std::vector<Mount> mounts;
    std::ifstream in("/proc/self/mountinfo");
    AnsiString line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<AnsiString> parts;
        for (AnsiString part; fields >> part;)
            parts.push_back(part);
        // Six fixed fields come first, then a varying number of optional ones up to a lone "-", so
        // the search starts at index 6. Without a separator dash ends at parts.size(), and the
        // test below drops the line.
        size_t dash = 6;
        while (dash < parts.size() && parts[dash] != "-")
            ++dash;
        if (parts.size() < 5 || dash + 1 >= parts.size())
            continue;
        mounts.push_back({UnescapeMountField(parts[4]), parts[2], parts[dash + 1]});
    }
    return mounts;
}

bool IsInside(const AnsiString &path, const AnsiString &mountPoint)
{
    // The root already ends in its slash, so the test below would fail for /home.
    if (mountPoint == "/")
        return true;
    // A slash must follow the prefix, or /media/disk2 would count as inside /media/disk.
    return path.starts_with(mountPoint) &&
           (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

// Climbs towards the root until a folder resolves, so a file yet to be created still gets a mount.
// The root is its own parent, which ends the loop.
AnsiString ExistingCanonicalPath(const AnsiString &path)
{
    std::error_code error;
    fs::path p = fs::absolute(fs::path(path), error).lexically_normal();
    while (!p.empty()) {
        fs::path real = fs::canonical(p, error);
        if (!error)
            return real.string();
        if (p == p.parent_path())
            break;
        p = p.parent_path();
    }
    return "/";
}

AnsiString ReadFirstLine(const fs::path &file)
{
    std::ifstream in(file);
    AnsiString line;
    std::getline(in, line);
    return line;
}

// The whole disk behind a block device: the parent of a partition, and the devices under a
// mapper or RAID device, followed a few levels down.
fs::path DiskOf(const AnsiString &device)
{
    std::error_code error;
    fs::path disk = fs::canonical(fs::path("/sys/dev/block") / device, error);
    if (error)
        return {};
    for (int depth = 0; depth < 4; ++depth) {
        if (fs::exists(disk / "partition", error))
            disk = disk.parent_path();
        // A missing or empty slaves folder ends the descent. Otherwise only the first entry is
        // followed, so an array over several disks is judged by one of them.
        fs::directory_iterator slaves(disk / "slaves", error);
        if (error || slaves == fs::directory_iterator())
            break;
        disk = fs::canonical(slaves->path(), error);
        if (error)
            return {};
    }
    return disk;
}

} // namespace

DriveBus BusFromSysfsPath(std::string_view devicePath)
{
    size_t start = 0;
    while (start < devicePath.size()) {
        size_t end = devicePath.find('/', start);
        std::string_view name = devicePath.substr(start, end - start);
        if (name.starts_with("usb"))
            return DriveBus::Usb;
        // The short prefix needs a digit after it: fw0 matches, fwnode does not.
        if (name.starts_with("firewire") || name.starts_with("ieee1394") ||
            (name.size() > 2 && name.starts_with("fw") && name[2] >= '0' && name[2] <= '9'))
            return DriveBus::Ieee1394;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return DriveBus::Other;
}

DriveType DriveTypeOfFileSystem(std::string_view fileSystem)
{
    static constexpr std::array<std::string_view, 12> kRemote = {
        "nfs", "nfs4", "cifs", "smb3",      "smbfs",          "fuse.sshfs",
        "9p",  "afs",  "ceph", "glusterfs", "fuse.glusterfs", "davfs"};
    static constexpr std::array<std::string_view, 3> kRam = {"tmpfs", "ramfs", "devtmpfs"};
    static constexpr std::array<std::string_view, 2> kOptical = {"iso9660", "udf"};
    auto in = [fileSystem](const auto &list) {
        for (std::string_view name : list)
            if (name == fileSystem)
                return true;
        return false;
    };
    if (in(kRemote))
        return DriveType::Remote;
    if (in(kRam))
        return DriveType::RamDisk;
    if (in(kOptical))
        return DriveType::Optical;
    return DriveType::Fixed;
}

DriveDescription DescribeDriveOf(const AnsiString &path)
{
    AnsiString real = ExistingCanonicalPath(path);
    const Mount *best = nullptr;
    std::vector<Mount> mounts = ReadMounts();
    // The longest matching mount point wins, and on a tie the later line, since a newer mount
    // hides an older one on the same folder.
    for (const Mount &m : mounts)
        if (IsInside(real, m.point) && (best == nullptr || m.point.size() >= best->point.size()))
            best = &m;
    DriveDescription drive;
    if (best == nullptr)
        return drive;
    drive.mountPoint = best->point == "/" ? AnsiString() : best->point;
    drive.type = DriveTypeOfFileSystem(best->fileSystem);
    if (drive.type != DriveType::Fixed)
        return drive;
    fs::path disk = DiskOf(best->device);
    if (disk.empty())
        return drive;
    drive.bus = BusFromSysfsPath(disk.string());
    // The flag changes the type only when set: a USB disk reporting 0 stays Fixed with bus Usb.
    if (ReadFirstLine(disk / "removable") == "1")
        drive.type = DriveType::Removable;
    return drive;
}

} // namespace platform
