/*
 * Builds, copies and compares list definitions. Questions about a level go through UsedLevel, so a
 * single-level list answers from level 0 whatever level is asked for. Copying and comparing treat
 * picture bullets specially, because their handles mean something only within the owning document.
 */
#include "document/TAutoList.h"

#include "document/TDoc.h"
#include "document/shapes/ShapeRoutines.h"

#include <algorithm>
#include <cstring>

namespace {

// Handles of two documents cannot be compared, so each picture's name is fetched through its own
// list's Owner. Two missing pictures are alike; one missing picture is a difference.
bool SamePictureBullets(const TAutoList &a, ObjectHandle pa, const TAutoList &b, ObjectHandle pb)
{
    if (pa == kNoHandle || pb == kNoHandle)
        return pa == pb;
    return GetShapeRoutines().PictureName(a.Owner, pa) ==
           GetShapeRoutines().PictureName(b.Owner, pb);
}

bool SameLevels(const TAutoList &a, const TAutoList &b, int level, uint32_t flags)
{
    const TListLevel &x = a.Levels[level];
    const TListLevel &y = b.Levels[level];
    if (x.NumberFormat != y.NumberFormat)
        return false;
    if (flags & leNumberFormatsOnly)
        return true;
    if (!(flags & leIgnoreStartNumbers) && x.StartNumber != y.StartNumber)
        return false;
    return CharAttrsEqual(x.LabelFormat, y.LabelFormat) &&
           ParAttrsEqual(x.ParFormat, y.ParFormat) &&
           std::memcmp(x.Options, y.Options, sizeof(x.Options)) == 0 &&
           x.LevelText == y.LevelText && SamePictureBullets(a, x.PictureBullet, b, y.PictureBullet);
}

} // namespace

TAutoList::TAutoList()
{
    for (TListLevel &level : Levels) {
        ClearCharAttrs(level.LabelFormat);
        ClearParAttrs(level.ParFormat);
    }
}

// Owner, ListId and OverrideNumbers stay as they were, since they tie a list to its own document
// and file.
void TAutoList::Assign(const TAutoList &other)
{
    SingleLevel = other.SingleLevel;
    std::copy(std::begin(other.Levels), std::end(other.Levels), std::begin(Levels));
}

void TAutoList::AssignForDocument(const TAutoList &other, TDoc &document)
{
    Assign(other);
    // The count depends on SingleLevel, so Assign has to come first. The handles it copied still
    // name pictures of the other document until they are replaced here.
    for (int level = 0; level < UsedLevelCount(); ++level) {
        ObjectHandle &picture = Levels[level].PictureBullet;
        if (picture != kNoHandle)
            picture = GetShapeRoutines().CopyShape(other.Owner, picture, document);
    }
}

int32_t TAutoList::Kind() const
{
    if (!SingleLevel)
        return 2;
    return IsBulletLevel(0) ? 0 : 1;
}

int32_t TAutoList::UsedLevel(int32_t level) const
{
    // In a multi-level list -1 gives 0 and 12 gives 8, so the result can index Levels unchecked.
    return SingleLevel ? 0 : std::clamp(level, 0, kListLevelCount - 1);
}

bool TAutoList::IsBulletLevel(int32_t level) const
{
    return IsBulletFormat(Levels[UsedLevel(level)].NumberFormat);
}

bool TAutoList::IsAllBullets() const
{
    for (int level = 0; level < UsedLevelCount(); ++level) {
        if (IsNumberedLevel(level))
            return false;
    }
    return true;
}

std::unique_ptr<TAutoList> NewAutoList()
{
    return std::make_unique<TAutoList>();
}

std::unique_ptr<TAutoList> CopyAutoList(const TAutoList &list)
{
    std::unique_ptr<TAutoList> copy = NewAutoList();
    copy->Assign(list);
    return copy;
}

bool AutoListsEqual(const TAutoList &a, const TAutoList &b, uint32_t flags)
{
    if (a.SingleLevel != b.SingleLevel)
        return false;
    // Both lists have the same SingleLevel here, so the level count of a serves for b too.
    for (int level = 0; level < a.UsedLevelCount(); ++level) {
        if (!SameLevels(a, b, level, flags))
            return false;
    }
    return true;
}
