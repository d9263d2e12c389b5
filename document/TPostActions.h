#pragma once
// The work an edit leaves for its end: where to paginate again, what to repaint, the
// caret and selection to set and where to scroll. Each document owns two.
#include "document/TTextPos.h"
#include "document/selection/TCompoundFragment.h"

#include <cstdint>
#include <memory>

class TPostActions
{
public:
    TPostActions();
    ~TPostActions();
    TPostActions(const TPostActions &) = delete;
    TPostActions &operator=(const TPostActions &) = delete;

    // Clears everything but the caret and the reference position.
    void Reset();

    int32_t FirstPage = 0;     // first page to paginate again; kNoPage for none
    TTextRange RepaintRange{}; // all zero: the whole window
    TTextPos Caret{};
    std::unique_ptr<TCompoundFragment> Selection;
    int32_t ScrollX = 0; // twips from the reference line; kNoScrollPoint for none
    int32_t ScrollY = 0;
    TTextPos ReferencePos{};

    static constexpr int32_t kNoPage = INT32_MIN;
    static constexpr int32_t kNoScrollPoint = INT32_MIN;
};
