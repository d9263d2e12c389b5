#pragma once
// The picture bullets the built-in gallery offers: every picture of the clip library's
// bullets folder becomes a simple bulleted entry.
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <vector>

class TDoc;

// The clip library's bullets folder: root + "Images/Bullets/".
WideString GalleryBulletsFolder(const WideString &clipLibraryRoot);

// For every file of the folder in name order that loads as a picture: a copy of the
// gallery's first list with the picture (reduced to a palette PNG in a temporary file) as
// its level 0 bullet and its hanging indent widened in 90-twip steps to at least 105 % of
// the picture's width, inserted into order right after the last simple bulleted list.
// Files that do not load are skipped.
void AddGalleryPictureBullets(TDoc &gallery, std::vector<ObjectHandle> &order,
                              const WideString &clipLibraryRoot);
