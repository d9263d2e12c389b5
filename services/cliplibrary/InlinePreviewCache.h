#pragma once
// The small previews of clips that the Clip Library page and the clip name completion draw
// in thumbnail mode: a picture reduced into a 40 × 40 bitmap, or a document's first
// character. Each preview is made once and kept until its file's stamp changes or the
// settings change.
#include "platform/StringTypes.h"

#include <QImage>
#include <QSize>

#include <cstdint>
#include <vector>

class TClipLibFolder;

constexpr int32_t kClipPreviewSize = 40;
constexpr int32_t kSymbolsPreviewSpace = 30; // the room a picture of "Symbols" gets

// A picture of width × height reduced to fit available pixels: unchanged when it fits;
// else divided by max(width, height) / available, each side rounded to the nearest whole
// pixel (halves to even) and at least 2.
QSize ClipPreviewPictureSize(int32_t width, int32_t height, int32_t available);

// A picture clip loaded as an image; a null image when the file is no picture that loads.
QImage LoadClipPicture(const WideString &path);

class TInlinePreviewCache
{
public:
    // The preview of the clip; folder tells whether it lies in "Symbols". A clip that
    // cannot be previewed gets a blank bitmap, kept like any other.
    const QImage &GetPreview(const WideString &path, const TClipLibFolder *folder);
    // For a cached picture: "<name>\rSize: <w>x<h> pixels"; empty otherwise.
    WideString GetHint(const WideString &path) const;
    // Forgets every preview whose file's stamp in the library tree now differs (or whose
    // file is gone), and the completion list's current file when it changed.
    void DropChanged(const TClipLibFolder *root);
    void Clear();
    size_t Count() const { return entries_.size(); }
    bool Contains(const WideString &path) const { return Find(path) != nullptr; }

private:
    struct Entry
    {
        WideString Key; // the path lower-cased
        WideString Path;
        uint32_t Size =
            0; // a picture's width in the low 16 bits, height in the high; 0 for documents
        int32_t Stamp = 0;
        QImage Bitmap;
    };
    const Entry *Find(const WideString &path) const;

    std::vector<Entry> entries_;
};

// The program-wide cache.
TInlinePreviewCache &GetInlinePreviewCache();

// The file the clip name completion shows, with its stamp when chosen; a change of that
// file makes the completion forget it.
struct TCompletionCurrentFile
{
    WideString Path;
    int32_t Stamp = 0;
};
TCompletionCurrentFile &CompletionCurrentFile();
