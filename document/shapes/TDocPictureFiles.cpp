// Picture files made into picture shapes: the type recognised or taken from the caller,
// then each loader tried in turn, and the blank-placeholder test of linked pictures.
#include "document/OperationMessages.h"
#include "document/TDoc.h"
#include "document/shapes/PictureFileShapes.h"
#include "document/shapes/PictureMemory.h"
#include "document/shapes/TShape.h"
#include "embedded/UITextIds.h"
#include "foundation/FolderPaths.h"
#include "foundation/ProgramFolders.h"
#include "foundation/pictures/BmpFormat.h"
#include "foundation/pictures/MetafilePlayer.h"
#include "foundation/pictures/PictureFileTypes.h"
#include "foundation/pictures/TGIFImage.h"
#include "platform/SvgDocument.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace {

// The first bytes that recognise a picture's type.
constexpr size_t kTypeHeadBytes = 24;
// A picture file larger than this is no picture the program keeps.
constexpr qint64 kMaxPictureFileBytes = qint64(256) << 20;

std::optional<AnsiString> ReadPictureFile(const WideString &path)
{
    QFile file(QString::fromStdU16String(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPictureFileBytes)
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    return AnsiString(bytes.constData(), size_t(bytes.size()));
}

// The picture as a PNG in a new temporary file.
bool StoreAsPng(TDocGraphic &picture, const std::optional<TBitmap> &bitmap)
{
    if (!bitmap || bitmap->Empty())
        return false;
    picture.ImageKind = gkPng;
    return picture.SetSourceFile({}, TPNGImage(*bitmap).SaveToBytes(), false);
}

// The file itself when linked, else a copy of its bytes.
bool StoreFile(TDocGraphic &picture, uint8_t kind, const WideString &path, const AnsiString &bytes,
               bool linked)
{
    picture.ImageKind = kind;
    return linked ? picture.SetSourceFile(path, {}, true) : picture.SetSourceFile({}, bytes, false);
}

bool IsMetafileOfKind(const AnsiString &bytes, MetafileKind kind)
{
    const std::optional<MetafileHeader> header = ReadMetafileHeader(bytes);
    return header && header->kind == kind;
}

// Gives the shape the picture as the type's loader reads it, with its natural size.
bool LoadAsType(TShape &shape, int32_t type, const WideString &path, const AnsiString &bytes,
                bool linked)
{
    TDocGraphic &picture = shape.Picture();
    bool stored = false;
    switch (type) {
    case pftBmp:
        stored = StoreAsPng(picture, ReadBmp(bytes));
        break;
    case pftGif: {
        TGIFImage gif;
        stored = gif.LoadFromBytes(bytes) && StoreAsPng(picture, gif.GetFrameBitmap());
        break;
    }
    case pftJpeg:
        stored = StoreFile(picture, gkJpeg, path, bytes, linked);
        break;
    case pftPng:
        stored = StoreFile(picture, gkPng, path, bytes, linked);
        break;
    case pftSvg:
        stored =
            platform::SvgDocument::Parse(bytes) && StoreFile(picture, gkSvg, path, bytes, linked);
        break;
    case pftEmf:
    case pftWmf: {
        const MetafileKind kind = type == pftEmf ? MetafileKind::Enhanced : MetafileKind::Windows;
        picture.FromWindowsMetafile = type == pftWmf;
        stored =
            IsMetafileOfKind(bytes, kind) && StoreFile(picture, gkMetafile, path, bytes, linked);
        break;
    }
    default:
        break;
    }
    return stored && shape.TakeNaturalSizeFromPicture();
}

// The given type first, then BMP to PNG in order; SVG only when given.
std::vector<int32_t> TypesToTry(int32_t given)
{
    std::vector<int32_t> types;
    if (given != pftNone)
        types.push_back(given);
    for (int32_t type = pftBmp; type <= pftPng; ++type)
        if (type != given)
            types.push_back(type);
    return types;
}

} // namespace

TShape *TDoc::CreatePictureShapeFromFile(const WideString &fileName, int32_t fileType,
                                         int32_t flags)
{
    WideString path = fileName;
    FixPortableDrive(path);
    if (!FileExists(path))
        return nullptr;
    const std::optional<AnsiString> bytes = ReadPictureFile(path);
    if (fileType == pftDetect || fileType == pftDetectToo)
        fileType = DetectPictureFileType(
            bytes ? std::string_view(*bytes).substr(0, kTypeHeadBytes) : std::string_view(), path);
    auto shape = std::make_unique<TShape>(this);
    const bool linked = flags & kPictureFileLinked;
    bool loaded = false;
    for (int32_t type : bytes ? TypesToTry(fileType) : std::vector<int32_t>())
        if ((loaded = LoadAsType(*shape, type, path, *bytes, linked)))
            break;
    if (!loaded) {
        if (!(flags & kPictureFileNoMessage))
            GetOperationMessages().ShowFailure({kTextErrorOpeningPicture, {fileName}});
        return nullptr;
    }
    if (!(flags & kPictureFileFreeAspect))
        shape->Props.SetProp(kSpLockAspectRatio, 1);
    return Shape(AddShape(std::move(shape)));
}

bool IsBlankPlaceholderPicture(TDocGraphic &picture)
{
    TBitmap bitmap = picture.RenderToBitmap();
    if (IsPictureMemoryOverLimit())
        picture.SetUnloaded(true);
    if (bitmap.Empty())
        return false;
    bitmap.MakeTrueColor();
    // The middle third: rows from a third of the height to two thirds of it.
    const int32_t middleFrom = bitmap.Height() / 3, middleTo = bitmap.Height() * 2 / 3;
    const size_t rowBytes = size_t(bitmap.Width()) * 3;
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
        if (y >= middleFrom && y < middleTo)
            continue;
        const uint8_t *row = bitmap.ScanLine(y);
        if (std::any_of(row, row + rowBytes, [](uint8_t b) { return b != 0xFF; }))
            return false;
    }
    return true;
}
