/*
 * Fetches parts of the ODT package: XML parts as parsed trees, pictures as shapes of the document.
 * Both look the part up and extract it before use. A missing or unreadable XML part throws when it
 * is required and gives the empty node otherwise, while a picture that fails at any step gives no
 * handle and the text is read on without it.
 */
#include "wordformats/odt/OdtPackage.h"

#include "document/shapes/PictureFileShapes.h"
#include "files/LoaderPackage.h"
#include "foundation/TempFiles.h"
#include "foundation/pictures/PictureFileTypes.h"
#include "platform/Unicode.h"
#include "platform/WholeFile.h"
#include "wordformats/odt/OdtSpaceScan.h"

#include <filesystem>

namespace {

constexpr size_t kMaxExtensionLength = 8;

// A reference that points outside the package: an address, a drive, an absolute path or
// one that climbs out of its folder.
bool LeavesPackage(std::u16string_view reference)
{
    // The colon catches both an address and a drive letter. An empty reference is refused too.
    if (reference.empty() || reference.front() == u'/' || reference.front() == u'\\' ||
        reference.find(u':') != std::u16string_view::npos)
        return true;
    for (size_t start = 0; start <= reference.size();) {
        size_t end = reference.find_first_of(u"/\\", start);
        if (end == std::u16string_view::npos)
            end = reference.size();
        // Only a whole segment counts: a..b/c passes, but Pictures/../x is refused although it
        // would stay inside.
        if (reference.substr(start, end - start) == u"..")
            return true;
        start = end + 1;
    }
    return false;
}

// The extension of the part's name when it is plain letters and digits, for the picture
// loader's sake; else none.
WideString SafeExtension(std::u16string_view name)
{
    // The dot is kept, so a.png gives .png. A dot in a folder name, as in a.b/c, leaves a slash in
    // the tail and so gives none.
    const size_t dot = name.rfind(u'.');
    if (dot == std::u16string_view::npos || name.size() - dot - 1 > kMaxExtensionLength)
        return {};
    for (char16_t c : name.substr(dot + 1))
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return {};
    return WideString(name.substr(dot));
}

} // namespace

TXML *OdtParsePart(std::u16string_view name, bool odfSpaces, bool required, TOdtReadState &state)
{
    TLoadContext &context = state.Context;
    const WideString path = PackagePartPath(context, name);
    if (!context.Package || !context.Package->Find(path)) {
        if (required)
            throw OdtLimitBroken("the package has no such part");
        return TXML::EmptyNode();
    }
    if (!LoaderExtractPart(context, path)) {
        if (required)
            throw OdtLimitBroken("a part of the package cannot be extracted");
        return TXML::EmptyNode();
    }
    const platform::WholeFile part(path);
    // The spaces are counted on the raw bytes and charged before the tree is built; after parsing,
    // the count would come too late to limit it.
    state.SpendBeforeParsing(OdtAskedSpaces(part.Bytes(), kMaxOdtTextUnits));
    // The reader keeps text pieces in order with the elements between them.
    XmlOptions options;
    options.TextNodes = true;
    options.OdfSpaces = odfSpaces;
    // The tree goes on the pass's release list, so callers do not free it.
    TXML *root = TXML::LoadFromBytes(part.Bytes(), state.Pass.ReleaseList(), options);
    if (required && root == TXML::EmptyNode())
        throw OdtLimitBroken("a part of the package cannot be parsed");
    return root;
}

ObjectHandle OdtPictureFromPackage(const WideString &reference, TOdtReadState &state)
{
    std::u16string_view name(reference);
    // Stripping comes before the check, because .//x shows its leading slash only afterwards.
    while (name.starts_with(u"./"))
        name.remove_prefix(2);
    if (LeavesPackage(name))
        return kNoHandle;
    TLoadContext &context = state.Context;
    const WideString path = PackagePartPath(context, name);
    if (!context.Package || !context.Package->Find(path))
        return kNoHandle;
    const WideString target = MakeTempFileName(SafeExtension(name));
    if (!LoaderExtractPart(context, path, target))
        return kNoHandle;
    TShape *shape = state.Doc.CreatePictureShapeFromFile(target, pftDetect, kPictureFileNoMessage);
    std::error_code ignored;
    // The temporary file goes whether or not a shape was made, and a failure to remove it does not
    // stop the reading.
    std::filesystem::remove(platform::WideToUtf8(target), ignored);
    // The document adds a new shape last.
    return shape ? state.Doc.ShapeHandleCount() : kNoHandle;
}
