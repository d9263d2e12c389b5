#pragma once
// A laid-out page: the root of a box tree. It holds its section bodies (and header and
// footer boxes), the note text still to be placed, its note numbers and the stack of
// saved layout states that lets pagination try a step and take it back.
#include "document/TTextPos.h"
#include "foundation/HandleTable.h"
#include "layout/TBox.h"

#include <memory>
#include <vector>

class TSection;

// Note text ranges still to be placed on this page or carried to the next.
using NoteFragment = std::vector<TTextRange>;

// The page tree as it was: per box (depth first) its line count, child count, bottom
// and fill y; then the page's note state.
struct SavedLayoutState
{
    struct BoxState
    {
        TBox *Box;
        size_t LineCount;
        size_t ChildCount;
        int32_t Bottom;
        int32_t FillY;
    };
    std::vector<BoxState> Boxes;
    int32_t NextFootnoteNumber = 0;
    int32_t NextEndnoteNumber = 0;
    NoteFragment Footnotes;
    NoteFragment Endnotes;
};

class TPage : public TBox
{
public:
    TSection *Section = nullptr; // its page setup governs the page
    ObjectHandle HeaderField = kNoHandle;
    ObjectHandle FooterField = kNoHandle;
    TBox *HeaderBox = nullptr;
    TBox *FooterBox = nullptr;
    int32_t NextFootnoteNumber = 1;
    int32_t NextEndnoteNumber = 1;
    NoteFragment Footnotes;
    NoteFragment Endnotes;
    std::vector<std::unique_ptr<SavedLayoutState>> SavedStates;
    // Floating shapes placed on the page (handles in the document's shape table), and how
    // often the page was built again for them. A shape's own page field is only a hint: a
    // pooled page may come back at the same address.
    std::vector<ObjectHandle> Shapes;
    int32_t ShapeRebuilds = 0;

    bool NotesPending() const { return !Footnotes.empty() || !Endnotes.empty(); }
    // Where the body starts: the top margin or the header box's bottom, twips.
    int32_t GetBodyTop() const;
    // Distance of the body's end from the page bottom: the bottom margin or the footer.
    int32_t GetBodyBottom() const;

    // Push, apply the latest and pop a saved layout state.
    void SaveState();
    void RestoreState();
    void DropState();

    // Back to a new page's state (the pool reuses pages).
    void ClearPageFields();
};
