#pragma once
// Bookmarks in the DOC writer: start and end CPs collected while the text is written, the
// bookmarks of collapsed headings, the name table and the two bookmark tables, and the
// program's private bookmarks put into the last paragraph for the length of a save.
#include "document/TPar.h"
#include "wordformats/doc/DocWriteState.h"

void DocBeginBookmark(TDocWriter &writer, ObjectHandle marker, const WideString &name);
void DocEndBookmark(TDocWriter &writer, ObjectHandle marker);
// An empty "_collapsedh_%d" bookmark at the current CP, its number one that no bookmark
// of the document has.
void DocMarkCollapsedHeading(TDocWriter &writer);
// SttbfBkmk, PlcfBkf and PlcfBkl, when bookmarks were written.
void DocWriteBookmarks(TDocWriter &writer);

// "_CursorPos_%d_%d", "_WritingTarget_%d_%d_%d" and "_PictureBullets", as the save asks
// for them, put at the end of the saved range as temporary bookmarks. The paragraph they
// go into is put back as it was when the object goes, whether the writing succeeded or
// not; the temporary bookmarks belong to the writer and never enter the document's field
// table.
class DocPrivateBookmarks
{
public:
    explicit DocPrivateBookmarks(TDocWriter &writer);
    ~DocPrivateBookmarks();
    DocPrivateBookmarks(const DocPrivateBookmarks &) = delete;
    DocPrivateBookmarks &operator=(const DocPrivateBookmarks &) = delete;

private:
    ObjectHandle AddMarker(const WideString &name);
    void Insert(const std::vector<ObjectHandle> &bookmarks);

    TDocWriter &writer_;
    TParSnapshot snapshot_;
    TPar *par_ = nullptr;
};
