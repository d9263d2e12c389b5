#pragma once
// What each document keeps for the board pages, so that switching documents brings each
// page back where the user left it: the current item and the first shown row of the list
// pages (a top-index memory, see TopIndexMemory.h), and the report scroll positions.
// The heading items of the document map are kept beside it by the map itself.
#include "document/TTextPos.h"
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <QString>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

class TAutoList;
class TDoc;
class TSection;

struct TBoardMemories
{
    ObjectHandle currentBookmark = kNoHandle;
    int32_t bookmarkTop = 0;
    ObjectHandle currentIndexEntry = kNoHandle;
    int32_t indexTop = 0;
    const TSection *section = nullptr; // compared only, never followed
    int32_t sectionTop = 0;
    int32_t sectionReportScroll = 0;
    WideString styleName; // empty: none
    int32_t styleTop = 0;
    std::array<int32_t, 2> styleTreeScroll{};
    const TAutoList *list = nullptr; // compared only, never followed
    int32_t listTop = 0;
    int32_t revealScroll = 0;
    uint8_t compareState = 0; // 0 none, 1 first fragment, 2 second, 3 result
    std::array<std::vector<TTextRange>, 2> comparedFragments;
    // Keys of the formatting report's fragment lists the user expanded.
    std::set<QString> revealExpandedKeys;
    bool revealDirectOnly = false; // the option the kept analysis was made with
};

// The document's memories, made on first use; those of closed documents are dropped.
TBoardMemories &BoardMemoriesOf(const TDoc &doc);
// The Sections and Index pages choose their current items anew after a caret move.
void ForgetCaretBoardItems(TDoc &doc);
// While the document shows a hover preview no refresher changes anything.
bool HoverPreviewActive(const TDoc &doc);
