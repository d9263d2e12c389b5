#pragma once
// Pictures a loaded document names rather than holds: linked pictures (INCLUDEPICTURE
// fields) loaded from their files, and the pictures of picture bullets that a document
// keeps in its "_PictureBullets" bookmark.
struct TLoadContext;

// The pictures in the first paragraph of the "_PictureBullets" bookmark become the
// picture bullets of the list levels that name them by index; the bookmark's range goes.
void ApplyPictureBulletsBookmark(TLoadContext &context);

// Every INCLUDEPICTURE field whose result is not yet a real picture gets the picture of
// its link: a file beside the document (never outside the document's folder) or one
// fetched from the web (PictureDownloads: without it such links keep their
// placeholders). The fields are removed, keeping their pictures.
void LoadLinkedPictures(TLoadContext &context);
