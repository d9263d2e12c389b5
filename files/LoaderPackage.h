#pragma once
// The package of a ZIP-based document while it loads: opened once per load, its parts
// extracted into the package folder by name. Part names from the package never leave that
// folder. A part is read whole, so no part inflates beyond a fixed size and a whole load
// no further than another: a package past either is refused as damaged while it inflates.
#include "files/TLoadContext.h"

#include <cstdint>
#include <string_view>

// The largest part a reader takes into memory.
constexpr uint32_t kMaxPackagePartBytes = 64u << 20;
// What one load may inflate from its package, pictures included.
constexpr uint64_t kMaxPackageBytes = uint64_t{512} << 20;

// Opens the file as a package the first time a ZIP signature is seen; whether the context
// holds a package.
bool LoaderOpenPackage(TLoadContext &context);
// The package folder followed by "[Content_Types].xml".
WideString LoaderContentTypesPath(const TLoadContext &context);
// The file in the package folder of a part name ("/" or "\" between folders, an optional
// leading "/"); empty when the name would leave the folder.
WideString PackagePartPath(const TLoadContext &context, std::u16string_view partName);
// Extracts the part to its path in the package folder (or to target); false when the
// package has no such part or it is damaged. A part past the package's budget throws
// ReaderFailure: the load fails as damaged.
bool LoaderExtractPart(TLoadContext &context, const WideString &path,
                       const WideString &target = {});
// What the "mimetype" entry of an ODT package holds.
constexpr std::string_view kOdtTextMimeType = "application/vnd.oasis.opendocument.text";

// The ODT test of format detection for packages that do not store their "mimetype" entry
// first: the entry names the text document type.
bool DetectOdtPackage(TLoadContext &context);
// The DOCX test of format detection: the content types name a main document or template
// part.
bool DetectDocxPackage(TLoadContext &context);
