#pragma once
// Pictures a loaded document names rather than holds: linked pictures (INCLUDEPICTURE
// fields) loaded from their files, and the pictures of picture bullets that a document
// keeps in its "_PictureBullets" bookmark.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

struct TLoadContext;

// The pictures in the first paragraph of the "_PictureBullets" bookmark become the
// picture bullets of the list levels that name them by index; the bookmark's range goes.
void ApplyPictureBulletsBookmark(TLoadContext &context);

// Every INCLUDEPICTURE field whose result is not yet a real picture gets the picture of
// its link: a file beside the document (never outside the document's folder) or one
// fetched from the web. The fields are removed, keeping their pictures.
void LoadLinkedPictures(TLoadContext &context);

// Fetches linked pictures from the web. Optional: the null object fetches nothing, so
// such links keep their placeholders.
class LinkedPictureDownloads
{
public:
    virtual ~LinkedPictureDownloads() = default;
    // A temporary file holding the picture at the address; empty when none was fetched.
    virtual WideString Download(const WideString &) { return {}; }
};

ServiceSlot<LinkedPictureDownloads> &LinkedPictureDownloadsSlot();
