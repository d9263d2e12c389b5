// Any bytes read as a ZIP archive: listed, and every listed entry extracted to one scratch
// file, so the directory walk, the inflate limits and the CRC check all run.
#include "MemoryFile.h"

#include "foundation/archives/TUnpackedZip.h"

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string scratch =
        (std::filesystem::temp_directory_path() / ("qm-fuzz-zip-" + std::to_string(::getpid())))
            .string();
    const MemoryFile file(data, size);
    const std::u16string path = file.Path();
    const int fd = ::open(std::string(path.begin(), path.end()).c_str(), O_RDONLY | O_CLOEXEC);
    {
        TUnpackedZip zip(fd, u"/nonexistent-target/");
        const std::u16string target(scratch.begin(), scratch.end());
        for (int32_t i = 0; i < zip.Count(); ++i)
            zip.ExtractEntry(zip.Path(i), target);
    }
    if (fd >= 0)
        ::close(fd);
    std::filesystem::remove(scratch);
    return 0;
}
