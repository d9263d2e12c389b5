// The paragraph's spell-check state: the range already checked and the marks found,
// valid while the spell checker's state counter stays as recorded.
#include "document/TPar.h"

#include <algorithm>

// Drops the checked range and the marks once the owner's counter has moved on; otherwise it
// changes nothing, so callers may run it before each update.
void TPar::ResetSpellState()
{
    int32_t counter = owner_->SpellStateCounter();
    if (counter == spellStamp_)
        return;
    spellStamp_ = counter;
    checkedStart_ = checkedEnd_ = 0;
    marks_.clear();
    markKindBits_ = 0;
    int32_t checkers = owner_->LoadedCheckerCount();
    // A negative count would become a huge size when cast, so it is raised to 0.
    for (std::vector<int32_t> &array : checkerArrays_)
        array.assign(static_cast<size_t>(std::max(checkers, 0)), 0);
}

void TPar::MarkSpellChecked(int32_t a, int32_t b)
{
    if (a == b)
        return;
    ResetSpellState();
    // The range 0 to 0 stands for nothing checked yet.
    if (checkedStart_ == 0 && checkedEnd_ == 0) {
        checkedStart_ = a;
        checkedEnd_ = b;
        return;
    }
    auto inside = [this](int32_t x) { return x >= checkedStart_ && x <= checkedEnd_; };
    bool covers = a <= checkedStart_ && b >= checkedEnd_;
    // Only one range is kept, so a new one is merged only if it touches or overlaps it. With 0 to
    // 10 checked, 10 to 15 extends it to 15, while 20 to 30 is ignored.
    if (inside(a) || inside(b) || covers) {
        checkedStart_ = std::min(checkedStart_, a);
        checkedEnd_ = std::max(checkedEnd_, b);
    }
}

bool TPar::IsSpellChecked(int32_t a, int32_t b) const
{
    return spellStamp_ == owner_->SpellStateCounter() && a >= checkedStart_ && b <= checkedEnd_;
}

void TPar::AddSpellMark(int32_t start, int32_t end, int32_t kind)
{
    ResetSpellState();
    // The kind is not compared: a second mark on the same range is dropped even if its kind
    // differs.
    auto same = [start, end](const TSpellMark &m) { return m.Start == start && m.End == end; };
    if (std::any_of(marks_.begin(), marks_.end(), same))
        return;
    marks_.push_back({start, end, kind});
    markKindBits_ |= kind == kSpellMarkKind800000 ? kSpellMarkOfKind800000 : kSpellMarkOfOtherKind;
}

uint32_t TPar::SpellMarkCount() const
{
    return (static_cast<uint32_t>(marks_.size()) & kSpellMarkCountMask) | markKindBits_;
}
