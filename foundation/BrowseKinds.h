#pragma once
// The kinds of object the browse commands go to, as the "NavObjType" option stores them.
#include <cstdint>

enum TBrowseKind : uint8_t
{
    brFind = 0,
    brGraphic = 1,
    brHeading = 2,
    brSection = 3,
    brPage = 4,
    brField = 5,
    brHyperlink = 6,
    brBookmark = 7,
    brFootnote = 8,
    brEndnote = 9,
    brRepetition = 10,
    brOverlongSentence = 11,
    brTable = 12,
};
constexpr uint8_t kBrowseKindCount = 13;

// The kind the user chose, 0-12.
uint8_t BrowseObjectKind();
