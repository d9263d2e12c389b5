/*
 * Numbers the picture bullets of the lists in use. CollectPictureBullets files each index under
 * the level's address, and DocPictureBulletIndex looks it up there, so the levels must stay in
 * place between the two and a copy of a level is not found.
 */
#include "wordformats/doc/DocWritePictureBullets.h"

#include "document/TAutoList.h"
#include "document/TDoc.h"

void CollectPictureBullets(TDocWriter &writer)
{
    TDocShapeLists &shapes = writer.Shapes;
    for (ObjectHandle handle : writer.Lists) {
        const TAutoList &list = *writer.Doc.List(handle);
        for (int32_t i = 0; i < list.UsedLevelCount(); ++i) {
            const TListLevel &level = list.Levels[i];
            if (level.PictureBullet == kNoHandle ||
                writer.Doc.Shape(level.PictureBullet) == nullptr)
                continue;
            // The index is the count before the push, so the first is 0. Two levels that share a
            // picture get an entry each.
            shapes.bulletIndex[&level] = static_cast<int32_t>(shapes.pictureBullets.size());
            shapes.pictureBullets.push_back(level.PictureBullet);
        }
    }
}

std::optional<int32_t> DocPictureBulletIndex(const TDocWriter &writer, const TListLevel &level)
{
    const auto found = writer.Shapes.bulletIndex.find(&level);
    if (found == writer.Shapes.bulletIndex.end())
        return std::nullopt;
    return found->second;
}
