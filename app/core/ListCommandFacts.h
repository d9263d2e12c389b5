#pragma once
// What the enabled-state rules of the list commands know about the selection's lists.
#include "foundation/HandleTable.h"

class TDoc;

struct TListFacts
{
    bool HasLists = false;
    ObjectHandle OneList = kNoHandle; // the selection's only list; none when mixed or absent
    bool StyleControlled = false;     // a selected paragraph's style carries its list
    bool NumberedLevel = false;       // the one list has a numbered level
    bool CanPromote = false;          // a selected item at level 1 or deeper
    bool CanDemote = false;           // a selected item at level 7 or less
    bool CanShrinkLabels = false;
    bool CanGrowLabels = false;
    bool SameListBefore = false;  // a paragraph before the selection in its story has the list
    bool EqualListBefore = false; // one there has another list with the same formats
    ObjectHandle EqualList = kNoHandle; // the nearest such list
};

// Asked without changing the document.
TListFacts SelectionListFacts(TDoc &doc);
