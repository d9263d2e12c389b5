#pragma once
// The pictures of clips larger than the list's thumbnails: a document clip's first page
// with its blank margins cut away, and the large preview window of any clip.
#include "platform/StringTypes.h"

#include <QImage>

// The first page of the document clip, trimmed to its content; with fitWidth above 0 the
// page is laid out that wide and keeps its full width. A null image when it does not load.
QImage RenderClipDocument(const WideString &path, int32_t fitWidth = 0);

// The clip as a picture: a picture file as it is, a document as its rendered page.
QImage ClipPreviewPicture(const WideString &path);

// The large preview of the clip in a window of its own; nothing when it does not load.
void ShowClipPreview(const WideString &path);
