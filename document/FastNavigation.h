#pragma once
// Fast navigation: ten numbered slots over the open documents, each a document and the
// mark bookmarks that ocSetFastNavigationMark set in it, and the return point a jump to a mark
// leaves for the next Navigate among recent locations. The dispatcher forgets the return point when
// an operation starts.
#include "document/TTextPos.h"
#include "foundation/HandleTable.h"

#include <array>
#include <cstdint>
#include <vector>

class TDoc;

constexpr int32_t kFastNavigationSlotCount = 10;
// The flag byte of a mark bookmark: hidden from name lists and saved files.
constexpr uint8_t kFastNavigationMarkFlags = 10;

struct FastNavigationSlot
{
    int32_t Serial = 0; // 0: unused
    std::vector<ObjectHandle> Marks;
};

struct FastNavigationReturn
{
    int32_t Serial = 0; // 0: none
    TTextPos Caret{};
    std::vector<TTextRange> Selection;
};

std::array<FastNavigationSlot, kFastNavigationSlotCount> &FastNavigationSlots();
FastNavigationReturn &FastNavigationReturnPoint();
void ForgetFastNavigationReturn();
// Clears the slots whose documents closed or whose marks are gone.
void ValidateFastNavigationSlots();
