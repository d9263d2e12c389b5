#pragma once
// A scratch folder with the helpers the ZIP tests share: writing an archive with our
// writer, listing and extracting it with our reader, and the directory records as stored.
#include "ScratchFolders.h"
#include "ZipBytes.h"

#include "foundation/archives/TUnpackedZip.h"
#include "foundation/archives/TZipFile.h"
#include "platform/LittleEndianView.h"

#include <fcntl.h>
#include <unistd.h>

struct CentralRecord
{
    std::string Name;
    uint16_t Flags = 0;
    uint16_t Method = 0;
    uint32_t DosDateTime = 0;
    uint32_t Attributes = 0;
};

class ZipArchiveFixture : public ScratchFolders
{
protected:
    // The archive of the named files (path relative to root_, entry name), or a failure.
    Status WriteArchive(const std::string &archive,
                        const std::vector<std::pair<std::string, std::string>> &files)
    {
        TZipFile zip;
        if (Status created = zip.CreateArchive(W(archive)); !created)
            return created;
        for (const auto &[source, name] : files)
            if (Status added = zip.AddFile(W(source), W(name)); !added)
                return added;
        return zip.Finish();
    }

    // The listed paths, relative to the target folder given.
    std::vector<std::string> List(const std::string &archive, const std::string &target)
    {
        const int fd = ::open(archive.c_str(), O_RDONLY);
        std::vector<std::string> paths;
        {
            TUnpackedZip zip(fd, W(target));
            for (int32_t i = 0; i < zip.Count(); ++i)
                paths.push_back(U(zip.Path(i)).substr(target.size()));
        }
        if (fd >= 0)
            ::close(fd);
        return paths;
    }

    static std::vector<CentralRecord> CentralRecords(const std::string &bytes)
    {
        const platform::LittleEndianView view(bytes);
        const size_t end = bytes.size() - 22;
        size_t at = view.U32(end + 16);
        std::vector<CentralRecord> records;
        for (uint32_t i = 0; i < view.U16(end + 10); ++i) {
            const uint16_t n = view.U16(at + 28);
            records.push_back({bytes.substr(at + 46, n), view.U16(at + 8), view.U16(at + 10),
                               view.U32(at + 12), view.U32(at + 38)});
            at += 46 + n + view.U16(at + 30) + view.U16(at + 32);
        }
        return records;
    }
};
