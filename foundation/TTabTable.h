#pragma once
// Tab stops and the plain tab lists that the tab dialog, the ruler and the file readers
// edit before interning them (TTabManager). A tab word packs one stop into 32 bits:
// bits 0-23 the position in twips from the paragraph's left edge, bits 24-27 the type,
// bits 28-31 the leader.
#include <cstdint>
#include <vector>

using TTabWord = uint32_t;
// The stops of one paragraph, ordered by position once sorted.
using TTabTable = std::vector<TTabWord>;

enum TTabType : int32_t
{
    ttLeft = 0,
    ttCentre = 1,
    ttRight = 2,
    ttDecimal = 3,
    ttBar = 4, // kept in the list and drawn, but never a stop
};

enum TTabLeader : int32_t
{
    tlNone = 0,
    tlDots = 1,
    tlHyphens = 2,
    tlUnderline = 3,
};

// Dialogs and readers rely on lists never holding more stops than this.
constexpr int32_t kMaxTabCount = 50;
// Positions below 16 are stored here, so a stop never sits on the left edge itself.
constexpr int32_t kMinTabPosition = 15;
constexpr int32_t kMaxTabPosition = 0xFFFFFF;

struct TTabStop
{
    int32_t Position; // twips
    int32_t Type;     // TTabType
    int32_t Leader;   // TTabLeader
};

// Positions below 16 become 15, positions beyond 24 bits become the largest one;
// type and leader are cut to 4 bits.
TTabWord MakeTabWord(int32_t position, int32_t type, int32_t leader);
TTabStop UnpackTabWord(TTabWord word);
int32_t TabWordPosition(TTabWord word);
int32_t TabWordType(TTabWord word);

// Index of the stop at exactly this position, searching from the end; -1 when none.
int32_t FindTabIndex(const TTabTable &list, int32_t position);
bool TabListHasPosition(const TTabTable &list, int32_t position);

// Appends the word unless the list is full (silently); a position below 15 becomes 15.
// The caller sorts afterwards.
void AddTabWord(TTabTable &list, TTabWord word);
void AddTab(TTabTable &list, int32_t position, int32_t type, int32_t leader);
void RemoveTab(TTabTable &list, int32_t position);
void SortTabList(TTabTable &list);

// The first word in list order that is not a bar tab and lies right of position; when
// there is none, a left stop at the largest position.
TTabWord NextTabStop(const TTabTable &list, int32_t position);
