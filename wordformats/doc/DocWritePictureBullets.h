#pragma once
// Picture bullets in a DOC file: each level of a list in use that shows a picture gets
// the picture's index among the file's picture bullets (in list order), and the pictures
// travel as hidden inline pictures that the "_PictureBullets" bookmark holds.
#include "wordformats/doc/DocWriteState.h"

#include <optional>

struct TListLevel;

// After the lists in use are numbered.
void CollectPictureBullets(TDocWriter &writer);
// The level's picture-bullet index; nullopt for a level without a picture bullet.
std::optional<int32_t> DocPictureBulletIndex(const TDocWriter &writer, const TListLevel &level);
