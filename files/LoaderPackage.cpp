#include "files/LoaderPackage.h"

#include "files/LoadTooLarge.h"
#include "files/ReaderFailure.h"
#include "foundation/TempFiles.h"
#include "foundation/archives/ZipFormat.h"
#include "platform/PhysicalMemory.h"
#include "platform/WholeFile.h"

#include <algorithm>

namespace {

// Reading a part of plain paragraphs takes about 4.5 bytes of memory for each of its bytes
// (the part's bytes, the text and formats of the paragraphs); a part the machine cannot
// hold this many times over is too large.
constexpr uint64_t kMemoryPerPartByte = 8;
// Everything a load inflates, pictures included, stays within this share of the memory.
constexpr uint64_t kMemoryPerPackageByte = 2;
// Parts up to this size inflate at any ratio; a larger one that inflates more than
// kMaxInflation times its stored size is a bomb: the XML of a document, even one
// paragraph repeated, deflates far less.
constexpr uint64_t kAnyRatioBytes = uint64_t{64} << 20;
constexpr uint64_t kMaxInflation = 400;

constexpr std::string_view kZipSignature("PK\x03\x04", 4);
constexpr std::string_view kMainContentTypes[] = {
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml",
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml",
};

// Detection only asks: a part past the budget is no sign of the format.
bool ExtractForDetection(TLoadContext &context, const WideString &path)
{
    try {
        return LoaderExtractPart(context, path);
    } catch (const ReaderFailure &) {
        return false;
    }
}

} // namespace

TZipBudget PackageBudget()
{
    const uint64_t memory = platform::PhysicalMemoryBytes();
    // The archive format itself ends at 4 GiB a part.
    return {.MaxEntryBytes = std::min<uint64_t>(memory / kMemoryPerPartByte, UINT32_MAX),
            .MaxTotalBytes = memory / kMemoryPerPackageByte,
            .RatioFreeBytes = kAnyRatioBytes,
            .MaxRatio = kMaxInflation};
}

bool LoaderOpenPackage(TLoadContext &context)
{
    const std::string_view head(reinterpret_cast<const char *>(context.ReadPos),
                                static_cast<size_t>(context.End - context.ReadPos));
    if (!context.Package && context.PackageFolder.empty() && !context.IsMemorySource() &&
        context.FileHandle >= 0 && head.substr(0, kZipSignature.size()) == kZipSignature) {
        context.PackageFolder = CreateUniqueTempFolder();
        // Entries are read by position: the loader's own file position stays where it is.
        context.Package =
            std::make_unique<TUnpackedZip>(context.FileHandle, context.PackageFolder,
                                           PackageBudget(), platform::FileDurability::Scratch);
    }
    return context.Package != nullptr;
}

WideString LoaderContentTypesPath(const TLoadContext &context)
{
    return context.PackageFolder + u"[Content_Types].xml";
}

WideString PackagePartPath(const TLoadContext &context, std::u16string_view partName)
{
    WideString name(partName);
    for (char16_t &c : name)
        if (c == u'\\')
            c = u'/';
    if (name.starts_with(u'/'))
        name.erase(0, 1);
    if (name.empty() || !IsSafeZipEntryName(name))
        return {};
    return context.PackageFolder + name;
}

bool LoaderExtractPart(TLoadContext &context, const WideString &path, const WideString &target)
{
    if (!context.Package || path.empty())
        return false;
    if (context.Package->ExtractEntry(path, target))
        return true;
    if (context.Package->BudgetExceeded())
        throw LoadTooLarge("package part beyond its budget");
    return false;
}

bool DetectOdtPackage(TLoadContext &context)
{
    if (!LoaderOpenPackage(context))
        return false;
    const WideString path = context.PackageFolder + u"mimetype";
    return ExtractForDetection(context, path) &&
           platform::WholeFile(path).Bytes() == kOdtTextMimeType;
}

bool DetectDocxPackage(TLoadContext &context)
{
    if (!LoaderOpenPackage(context))
        return false;
    const WideString path = LoaderContentTypesPath(context);
    if (!ExtractForDetection(context, path))
        return false;
    const platform::WholeFile types(path);
    for (std::string_view type : kMainContentTypes)
        if (types.Bytes().find(type) != std::string_view::npos)
            return true;
    return false;
}
