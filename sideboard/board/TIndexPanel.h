#pragma once
// Page 2 of the Control Board: the index entries (XE fields) of the active document, each
// shown on one line; go to (double click) runs Go to index entry, the Delete key Delete
// index entry. The refresher (RefreshIndexPage) fills it.
#include "sideboard/board/TListPagePanel.h"

class TIndexPanel : public TListPagePanel
{
public:
    explicit TIndexPanel(QWidget *parent = nullptr);

    bool HasEntries() const { return HasItems(); }

protected:
    void Remember(TBoardMemories &memory, ObjectHandle current, int32_t top) override;
    bool HoverRange(TDoc &doc, ObjectHandle field, TTextRange &range) const override;
};
