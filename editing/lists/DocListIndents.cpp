/*
 * Answers list-level questions from the document's list table, with zeros when the handle finds no
 * list.
 */
#include "editing/lists/DocListIndents.h"

#include "document/TDoc.h"

int32_t DocListIndents::LevelCount(int32_t list) const
{
    const TAutoList *found = doc_.List(static_cast<ObjectHandle>(list));
    return found ? found->UsedLevelCount() : 0;
}

TListLevelIndents DocListIndents::LevelIndents(int32_t list, int32_t level) const
{
    const TAutoList *found = doc_.List(static_cast<ObjectHandle>(list));
    // The level is checked before UsedLevel turns it into an index for Levels.
    if (!found || level < 0 || level >= kListLevelCount)
        return {0, 0};
    const TParAttrs &format = found->Levels[found->UsedLevel(level)].ParFormat;
    return {format.FirstIndent, format.LeftIndent};
}
