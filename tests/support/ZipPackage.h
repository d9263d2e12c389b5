#pragma once
// Small ZIP packages made in tests from entry names and contents, written with the
// program's own archive writer.
#include "foundation/archives/TZipFile.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using ZipPackageEntries = std::vector<std::pair<std::string, std::string>>;

// Writes the package to path; false when the writer failed. storeFirst keeps the first
// entry uncompressed, as ODT packages keep their "mimetype".
inline bool WriteZipPackage(const std::string &path, const ZipPackageEntries &entries,
                            bool storeFirst = false)
{
    const std::filesystem::path sources = path + ".parts";
    std::filesystem::create_directories(sources);
    TZipFile zip;
    bool ok = static_cast<bool>(zip.CreateArchive(std::u16string(path.begin(), path.end())));
    for (size_t i = 0; ok && i < entries.size(); ++i) {
        const std::string source = (sources / std::to_string(i)).string();
        std::ofstream(source, std::ios::binary) << entries[i].second;
        const std::string &name = entries[i].first;
        if (storeFirst && i == 0)
            zip.StoreNextUncompressed();
        ok = static_cast<bool>(zip.AddFile(std::u16string(source.begin(), source.end()),
                                           std::u16string(name.begin(), name.end())));
    }
    ok = ok && static_cast<bool>(zip.Finish());
    std::filesystem::remove_all(sources);
    return ok;
}

// The archive's bytes with the uncompressed size of the entry named name set to size in
// its local and central headers: a package that claims a part of any size.
inline std::string WithDeclaredSize(std::string zip, const std::string &name, uint32_t size)
{
    constexpr size_t kLocalHeader = 30;
    constexpr size_t kCentralHeader = 46;
    for (size_t at = zip.find(name); at != std::string::npos; at = zip.find(name, at + 1)) {
        if (at >= kLocalHeader && zip.compare(at - kLocalHeader, 4, "PK\x03\x04", 4) == 0)
            std::memcpy(zip.data() + at - kLocalHeader + 22, &size, 4);
        if (at >= kCentralHeader && zip.compare(at - kCentralHeader, 4, "PK\x01\x02", 4) == 0)
            std::memcpy(zip.data() + at - kCentralHeader + 24, &size, 4);
    }
    return zip;
}
