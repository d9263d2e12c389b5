#pragma once
// The package of a ZIP-based document while it loads: opened once per load, its parts
// extracted into the package folder by name. Part names from the package never leave that
// folder. A part is read whole, so no part inflates beyond what the machine's memory can
// hold and a whole load no further than another; a part that would inflate to many times
// its stored size, as no document does, is a bomb. A package past any of these is refused
// as too large before the part inflates.
#include "files/TLoadContext.h"

#include <cstdint>
#include <string_view>

// What one load may inflate on this machine.
TZipBudget PackageBudget();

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
// LoadTooLarge.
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
