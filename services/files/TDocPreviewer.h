#pragma once
// What a document file looks like without opening it for editing: the file goes into a
// hidden document of the previewer's own, never registered with the dispatcher nor added
// to any list, and its first page is painted into a picture.
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>

class QImage;
class TDoc;

class TDocPreviewer
{
public:
    TDocPreviewer();
    ~TDocPreviewer();
    TDocPreviewer(const TDocPreviewer &) = delete;
    TDocPreviewer &operator=(const TDocPreviewer &) = delete;

    // Frees any loaded document first; false (and empty) when the file does not load.
    bool LoadFile(const WideString &path, int32_t format);
    // Takes a document made elsewhere in place of any loaded one; false for none.
    bool Adopt(std::unique_ptr<TDoc> doc);
    // Fit: the picture keeps its size and the page is scaled so that its width fits
    // (zoom within 10-500 %). Not fit: at 100 %, the picture made at least the screen's
    // work area and 20 pixels larger than the page each way. False with nothing loaded.
    bool RenderFirstPage(QImage &bitmap, bool fit);
    // The first page alone at 100 %; a null image with nothing loaded.
    QImage FirstPageImage();
    void Unload();
    bool Loaded() const { return doc_ != nullptr; }
    TDoc *Document() const { return doc_.get(); }

private:
    std::unique_ptr<TDoc> doc_;
};
