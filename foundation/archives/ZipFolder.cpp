/*
 * Packs a folder by feeding its files to one TZipFile. The hand-offs are read first: mimetype
 * content becomes the opening entry, then the files follow in sorted order, with a substitute's
 * bytes where one is set. Every early return leaves before Finish, which alone puts the archive in
 * place.
 */
#include "foundation/archives/ZipFolder.h"

#include "foundation/FileFacts.h"
#include "foundation/FolderTrees.h"
#include "foundation/TempFiles.h"
#include "foundation/archives/TZipFile.h"
#include "foundation/archives/ZipHandOffs.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr int32_t kTempFileKindPlain = 0;

bool IsPicture(const WideString &path)
{
    static constexpr std::array<std::u16string_view, 3> extensions = {u".png", u".jpeg", u".jpg"};
    return std::any_of(extensions.begin(), extensions.end(), [&](std::u16string_view ext) {
        // The strict comparison keeps the subtraction from wrapping and leaves out a path that is
        // nothing but ".png".
        return path.size() > ext.size() &&
               platform::EqualIgnoreCase(std::u16string_view(path).substr(path.size() - ext.size()),
                                         ext);
    });
}

Status AddMimetype(TZipFile &zip, const AnsiString &content)
{
    const WideString temp = MakeTempFileNameOfKind(kTempFileKindPlain);
    Status status = SaveTextToFile(temp, content);
    if (status) {
        // Holds for the next entry only, so it has to come directly before AddFile.
        zip.StoreNextUncompressed();
        status = zip.AddFile(temp, u"mimetype");
    }
    // Runs whether saving and adding succeeded or not, so the temporary file does not stay behind.
    std::remove(platform::WideToUtf8(temp).c_str());
    return status;
}

} // namespace

Status ZipFolder(const WideString &folder, const WideString &archive)
{
    const ZipHandOffs &handOffs = GetZipHandOffs();
    TZipFile zip;
    if (Status created = zip.CreateArchive(archive); !created)
        return created;
    if (!handOffs.MimetypeContent.empty())
        if (Status added = AddMimetype(zip, handOffs.MimetypeContent); !added)
            return added;
    WideString root = folder;
    // The closing slash makes the cut below exact: with root "/t/x/", "/t/x/word/a.xml" becomes
    // "word/a.xml", without a leading slash.
    if (!root.empty() && root.back() != u'/')
        root += u'/';
    std::vector<WideString> files;
    // Packages hold hidden names such as "_rels/.rels".
    FindFilesInTree(root, u"*.*", files, false, true);
    std::sort(files.begin(), files.end());
    for (const WideString &path : files) {
        const auto substitute = handOffs.SourceSubstitutes.find(path);
        // Only the bytes come from the substitute; the entry name and the picture test still use
        // the path in the folder.
        const WideString &source =
            substitute == handOffs.SourceSubstitutes.end() ? path : substitute->second;
        if (handOffs.StorePictures && IsPicture(path))
            zip.StoreNextUncompressed();
        if (Status added = zip.AddFile(source, path.substr(root.size())); !added)
            return added;
    }
    return zip.Finish();
}
