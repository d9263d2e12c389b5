/*
 * Converts a shape's picture into the bytes of a chosen file type, writes them and works out file
 * names. WritePictureFile gets the bytes from FileBytes, which passes the source through when its
 * format already matches and otherwise converts it, mostly by way of a bitmap. The naming
 * functions share one PictureNaming: TakeChosenPictureName sets the series from the user's choice,
 * NextPictureName advances it and SaveFurtherPictures does so for each further shape. The clip
 * functions keep no state and work from paths and the disk.
 */
#include "files/PictureFiles.h"

#include "document/shapes/PictureMemory.h"
#include "document/shapes/TShape.h"
#include "embedded/UITextIds.h"
#include "foundation/FolderPaths.h"
#include "foundation/ScreenUnits.h"
#include "foundation/pictures/BmpFormat.h"
#include "foundation/pictures/MetafileWriter.h"
#include "foundation/pictures/PaletteBitmaps.h"
#include "foundation/pictures/PictureFileTypes.h"
#include "foundation/pictures/TGIFImage.h"
#include "platform/AtomicFile.h"
#include "platform/JpegEncoder.h"
#include "platform/Unicode.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace {

// The picture as a bitmap: a metafile played at the shape's pixel size.
TBitmap PictureBitmap(TShape &shape)
{
    return shape.Picture().RenderToBitmap();
}

TBitmap PaletteReduced(TShape &shape)
{
    TBitmap bitmap = PictureBitmap(shape);
    if (!bitmap.Empty())
        ConvertToPaletteBitmap(bitmap);
    return bitmap;
}

std::optional<AnsiString> NonEmpty(AnsiString bytes)
{
    if (bytes.empty())
        return std::nullopt;
    return bytes;
}

std::optional<AnsiString> FileBytes(TShape &shape, int32_t type)
{
    TDocGraphic &picture = shape.Picture();
    const uint8_t kind = picture.ImageKind;
    switch (type) {
    case psBmp: {
        const TBitmap bitmap = PaletteReduced(shape);
        return bitmap.Empty() ? std::nullopt : NonEmpty(WriteBmp(bitmap));
    }
    case psEmf:
        // A picture that came as a WMF goes by way of its bitmap, because its source bytes are not
        // in EMF form.
        if (kind == gkMetafile && !picture.FromWindowsMetafile)
            return NonEmpty(picture.ReadSourceBytes());
        if (const TBitmap bitmap = PictureBitmap(shape); !bitmap.Empty())
            return NonEmpty(BitmapToMetafileHandle(bitmap));
        return std::nullopt;
    case psWmf:
        return PictureAsWindowsMetafile(shape, true);
    case psJpeg:
        if (kind == gkJpeg)
            return NonEmpty(picture.ReadSourceBytes());
        if (kind == gkMetafile) {
            const TPoint size = shape.GetPixelSize();
            return MetafileToJpeg(picture.ReadSourceBytes(), size.x, size.y);
        }
        if (const TBitmap bitmap = PictureBitmap(shape); !bitmap.Empty())
            return NonEmpty(platform::EncodeJpeg(bitmap.ToImage()));
        return std::nullopt;
    case psGif: {
        // GIF holds at most 256 colours in a palette, so the bitmap is reduced first.
        const TBitmap bitmap = PaletteReduced(shape);
        if (bitmap.Empty())
            return std::nullopt;
        TGIFImage gif;
        gif.AssignBitmap(bitmap);
        return gif.SaveToBytes();
    }
    case psPng:
        if (kind == gkPng)
            return NonEmpty(picture.ReadSourceBytes());
        if (const TBitmap bitmap = PaletteReduced(shape); !bitmap.Empty())
            return NonEmpty(TPNGImage(bitmap).SaveToBytes());
        return std::nullopt;
    case psSvg:
        // No conversion leads to SVG, so other kinds of picture give no file.
        return kind == gkSvg ? NonEmpty(picture.ReadSourceBytes()) : std::nullopt;
    default:
        return std::nullopt;
    }
}

bool ParseTrailingNumber(const WideString &stem, WideString &rest, uint32_t &number,
                         int32_t &digits)
{
    size_t start = stem.size();
    while (start > 0 && stem[start - 1] >= u'0' && stem[start - 1] <= u'9')
        --start;
    const size_t count = stem.size() - start;
    // Nine digits at most, as 999999999 fits in 32 bits while ten digits might not. "Photo007"
    // gives rest "Photo", number 7 and digits 3; on false the outputs are left as they were.
    if (count == 0 || count > 9)
        return false;
    number = 0;
    for (size_t i = start; i < stem.size(); ++i)
        number = number * 10 + uint32_t(stem[i] - u'0');
    rest = stem.substr(0, start);
    digits = int32_t(count);
    return true;
}

} // namespace

std::optional<AnsiString> PictureAsWindowsMetafile(TShape &shape, bool placeable)
{
    TDocGraphic &picture = shape.Picture();
    // When the source cannot be given in the wanted form, control passes over the EMF case to the
    // bitmap.
    if (picture.ImageKind == gkMetafile && picture.FromWindowsMetafile)
        if (auto wmf = WindowsMetafileInForm(picture.ReadSourceBytes(), placeable))
            return wmf;
    if (picture.ImageKind == gkMetafile && !picture.FromWindowsMetafile) {
        const TPoint size = shape.GetPixelSize();
        return EnhancedToWindowsMetafile(picture.ReadSourceBytes(), size.x, size.y, placeable);
    }
    if (const TBitmap bitmap = PictureBitmap(shape); !bitmap.Empty())
        return BitmapToWindowsMetafile(bitmap, placeable);
    return std::nullopt;
}

const char16_t *PictureFileExtension(int32_t type)
{
    // The save types follow the picture file types' order.
    const std::u16string_view extension = PictureFileTypeExtension(type);
    return extension.empty() ? u"" : extension.data();
}

Status WritePictureFile(TShape &shape, const WideString &path, int32_t type)
{
    // The bytes are held apart from the picture, so it can be unloaded before they are written;
    // over the memory limit that happens even when the conversion gave nothing.
    const std::optional<AnsiString> bytes = FileBytes(shape, type);
    if (IsPictureMemoryOverLimit())
        shape.Picture().SetUnloaded(true);
    const AnsiString target = platform::WideToUtf8(path);
    if (!bytes)
        return Status::Fail(kTextErrorWritingFile, {path});
    return platform::WriteFileAtomically(target, *bytes);
}

PictureNaming &ProgramPictureNaming()
{
    static PictureNaming naming;
    return naming;
}

WideString NextPictureName(PictureNaming &naming, const WideString &folder, int32_t type)
{
    // After the largest 32-bit value the series starts again at 1.
    naming.Counter = naming.Counter == UINT32_MAX ? 1 : naming.Counter + 1;
    std::u16string number = platform::Utf8ToWide(std::to_string(naming.Counter));
    // With Digits 3, counter 8 gives "008" and counter 1000 stays "1000"; with Digits 0 nothing is
    // padded.
    if (int32_t(number.size()) < naming.Digits)
        number.insert(0, size_t(naming.Digits) - number.size(), u'0');
    return folder + naming.Prefix + number + PictureFileExtension(type);
}

void TakeChosenPictureName(PictureNaming &naming, const WideString &chosenPath, bool single)
{
    const std::filesystem::path path(chosenPath);
    const WideString stem = path.stem().u16string();
    WideString rest;
    uint32_t number = 0;
    int32_t digits = 0;
    // The chosen number itself is stored and the next name adds one: after "Photo007" comes
    // "Photo008".
    if (ParseTrailingNumber(stem, rest, number, digits)) {
        naming = {rest, number, digits};
    } else if (single) {
        // Counter and Digits stay, so the numbering goes on from where it was.
        naming.Prefix = u"Img";
    } else {
        // The chosen file counts as number 1, so "Holiday" is followed by "Holiday2".
        naming = {stem.empty() ? WideString(u"Img") : stem, 1, 0};
    }
}

Status SaveFurtherPictures(PictureNaming &naming, const WideString &firstPath, int32_t type,
                           const std::vector<TShape *> &shapes, const PictureWrite &write)
{
    const WideString folder = std::filesystem::path(firstPath).parent_path().u16string() + u"/";
    // Starts at 1 because shapes[0] belongs to firstPath.
    for (size_t i = 1; i < shapes.size(); ++i) {
        WideString name = NextPictureName(naming, folder, type);
        // Names already on disk are passed over so that no existing file is replaced, and the
        // counter moves on with them.
        while (std::filesystem::exists(std::filesystem::path(name)))
            name = NextPictureName(naming, folder, type);
        if (Status written = write(*shapes[i], name); !written)
            return written;
    }
    return Status::Ok();
}

WideString FirstFreeClipName(const WideString &folder, std::u16string_view extension)
{
    // Counting starts at 1 on each call, so gaps are filled: with "Clip 1" and "Clip 3" present
    // the result is "Clip 2".
    for (uint32_t n = 1;; ++n) {
        const std::string number = std::to_string(n);
        const WideString name =
            folder + u"Clip " + WideString(number.begin(), number.end()) + WideString(extension);
        if (!FileExists(name))
            return name;
    }
}

bool IsInClipLibrary(const WideString &root, const WideString &path)
{
    // The separator after the root keeps a sibling folder out: "C:\Clips2\a.bmp" does not lie in
    // "C:\Clips".
    return ExpandToLongPath(path).starts_with(IncludeTrailingBackslash(ExpandToLongPath(root)));
}

WideString RelativeClipFolder(const WideString &root, const WideString &path)
{
    const WideString rooted = IncludeTrailingBackslash(ExpandToLongPath(root));
    const WideString folder = ExcludeTrailingBackslash(ExtractFilePath(ExpandToLongPath(path)));
    // With root "C:\Clips", the file "C:\Clips\Art\Clip 1.emf" gives "Art". A file directly in the
    // root gives the empty string, as one outside does, because its folder no longer ends with the
    // separator that rooted has.
    return folder.starts_with(rooted) ? folder.substr(rooted.size()) : WideString();
}
