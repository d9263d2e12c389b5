#include "files/LoaderPackage.h"

#include "files/ReaderFailure.h"
#include "foundation/TempFiles.h"
#include "foundation/archives/ZipFormat.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <fstream>

namespace {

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

bool LoaderOpenPackage(TLoadContext &context)
{
    const std::string_view head(reinterpret_cast<const char *>(context.ReadPos),
                                static_cast<size_t>(context.End - context.ReadPos));
    if (!context.Package && context.PackageFolder.empty() && !context.IsMemorySource() &&
        context.FileHandle >= 0 && head.substr(0, kZipSignature.size()) == kZipSignature) {
        context.PackageFolder = CreateUniqueTempFolder();
        // Entries are read by position: the loader's own file position stays where it is.
        context.Package = std::make_unique<TUnpackedZip>(
            context.FileHandle, context.PackageFolder,
            TZipBudget{.MaxEntryBytes = kMaxPackagePartBytes, .MaxTotalBytes = kMaxPackageBytes},
            platform::FileDurability::Scratch);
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
        throw ReaderFailure("package part beyond its budget");
    return false;
}

std::string LoaderReadPart(const WideString &path)
{
    std::ifstream file(platform::WideToUtf8(path), std::ios::binary | std::ios::ate);
    if (!file)
        return {};
    // One read of the known size: a part may be tens of megabytes.
    std::string bytes(static_cast<size_t>(std::max<std::streamoff>(0, file.tellg())), '\0');
    file.seekg(0);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(0, file.gcount())));
    return bytes;
}

bool DetectOdtPackage(TLoadContext &context)
{
    if (!LoaderOpenPackage(context))
        return false;
    const WideString path = context.PackageFolder + u"mimetype";
    return ExtractForDetection(context, path) && LoaderReadPart(path) == kOdtTextMimeType;
}

bool DetectDocxPackage(TLoadContext &context)
{
    if (!LoaderOpenPackage(context))
        return false;
    const WideString path = LoaderContentTypesPath(context);
    if (!ExtractForDetection(context, path))
        return false;
    const std::string types = LoaderReadPart(path);
    for (std::string_view type : kMainContentTypes)
        if (types.find(type) != std::string::npos)
            return true;
    return false;
}
