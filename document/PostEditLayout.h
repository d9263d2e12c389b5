#pragma once
// The layout steps of the post-edit update, and the caret scrolling typing and the caret
// keys ask for. Required where they run; documents without a window (conversions,
// tests) ask HasPostEditLayout() first and skip them, so they still edit and undo. The
// page layout installs it.
#include "document/TTextPos.h"
#include "platform/ServiceSlot.h"

#include <cstdint>

class TDoc;

// The layout steps of an edit. Pages are indices; -1 means none.
class PostEditLayout
{
public:
    virtual ~PostEditLayout() = default;

    // The page of the paragraph's first line; -1 when it is not laid out.
    virtual int32_t PageOfParagraph(TDoc &doc, int32_t par) = 0;
    // The page before this one ends with footnotes or endnotes continued on it.
    virtual bool HasContinuedNotes(TDoc &doc, int32_t page) = 0;
    virtual int32_t LastVisiblePage(TDoc &doc) = 0;
    virtual void Paginate(TDoc &doc, int32_t firstPage, int32_t lastPage) = 0;
    // Re-breaks one paragraph into lines and notes what must be laid out again.
    virtual void ReflowParagraph(TDoc &doc, int32_t par) = 0;
    virtual void ClearTableCaches(TDoc &doc) = 0;
    virtual bool IsRangeVisible(TDoc &doc, const TTextRange &range) = 0;
    // Puts the caret into the body on its page (from the header/footer story).
    virtual void RestoreCaretInPage(TDoc &doc) = 0;
    virtual void LocateCaret(TDoc &doc) = 0;
    // Mode 0 normal, 3 typing, 4 as sfScrollCaretTwoHeights asks.
    virtual void ScrollCaretIntoView(TDoc &doc, int32_t mode) = 0;
    // Shows the 50 x 50 pixel square ending at (x, y) twips from reference's line.
    virtual void ScrollPointIntoView(TDoc &doc, const TTextPos &reference, int32_t x,
                                     int32_t y) = 0;
    // The range; an empty range repaints the whole window.
    virtual void Paint(TDoc &doc, const TTextRange &range) = 0;
};

ServiceSlot<PostEditLayout> &PostEditLayoutSlot();
bool HasPostEditLayout();
PostEditLayout &GetPostEditLayout();
