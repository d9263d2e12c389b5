#pragma once
// Pictures of a document written as picture files (Save Picture As, picture clips): the
// file types by the picture filter's order, the writing of one picture in a type, and
// the names offered one after another.
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <optional>

class TShape;

// Types by the picture save dialog's filter index less one.
enum TPictureSaveType : int32_t
{
    psBmp = 0,
    psEmf = 1,
    psWmf = 2,
    psJpeg = 3,
    psGif = 4,
    psPng = 5,
    psSvg = 6,
};

// The picture as a Windows metafile, placeable for .wmf files or bare for RTF: a WMF as it
// came when it has that form, an EMF played into a bitmap of the shape's pixel size, other
// pictures (and a bare WMF asked for as placeable) as their bitmap; nullopt when no
// conversion gives bytes.
std::optional<AnsiString> PictureAsWindowsMetafile(TShape &shape, bool placeable);

// ".bmp" .. ".svg".
const char16_t *PictureFileExtension(int32_t type);

// The whole file or none: a conversion that gives nothing or a failed write is reported
// and leaves no file (an old one stays).
Status WritePictureFile(TShape &shape, const WideString &path, int32_t type);

// The names Save Picture As offers: pattern prefix, counter and digit count, program-wide.
struct PictureNaming
{
    WideString Prefix = u"Img";
    uint32_t Counter = 0;
    int32_t Digits = 0;
};

PictureNaming &ProgramPictureNaming();
// Advances the counter and gives folder + prefix + padded number + extension.
WideString NextPictureName(PictureNaming &naming, const WideString &folder, int32_t type);
// After a name was chosen: a trailing number continues the series from it; otherwise a
// single picture goes back to "Img", several start a series of the chosen name from 1.
void TakeChosenPictureName(PictureNaming &naming, const WideString &chosenPath, bool single);
// The files of the pictures after the first, saved into the first one's folder with the
// next free names of its series.
using PictureWrite = std::function<Status(TShape &shape, const WideString &path)>;
Status SaveFurtherPictures(PictureNaming &naming, const WideString &firstPath, int32_t type,
                           const std::vector<TShape *> &shapes, const PictureWrite &write);

// The clip library's picture clips: "Clip 1", "Clip 2", ... with the extension in the
// folder, the first that does not exist; whether a path lies inside the library (root with
// its separator); and the folder of a path inside it, relative to the root, without
// separators at its ends.
WideString FirstFreeClipName(const WideString &folder, std::u16string_view extension);
bool IsInClipLibrary(const WideString &root, const WideString &path);
WideString RelativeClipFolder(const WideString &root, const WideString &path);
