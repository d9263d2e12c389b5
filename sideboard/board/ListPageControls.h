#pragma once
// The list of a board page as its refresher sees it: what it shows now, and the changes a
// refresher may make. A refresher compares first and calls a setter only on a difference,
// so a refresh that finds nothing new changes no control. The panels implement it over
// their list boxes.
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

struct TListPageLine
{
    WideString text;
    ObjectHandle object = kNoHandle;
    bool operator==(const TListPageLine &) const = default;
};

class TListPageControls
{
public:
    virtual ~TListPageControls() = default;

    virtual const std::vector<TListPageLine> &Lines() const = 0;
    virtual int32_t Selected() const = 0; // -1: none
    virtual int32_t Top() const = 0;
    virtual int32_t VisibleRows() const = 0;
    virtual bool Enabled() const = 0;
    virtual bool HasFocus() const = 0;
    // The focus stays on the board rather than going to the document window.
    virtual bool FocusStaysOnBoard() const = 0;

    // Inside one update; the multi-selection is the view's to keep.
    virtual void SetLines(const std::vector<TListPageLine> &lines) = 0;
    virtual void SetSelected(int32_t line) = 0;
    virtual void SetTop(int32_t line) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void MoveFocusAway(bool toBoard) = 0;
    virtual void DropHintCache() = 0;
};

// The one line of an empty list, disabled, with the focus moved off it.
void ShowEmptyListLine(TListPageControls &page, const WideString &text);
// Lines, selected line and top row as given, each assigned only when it differs, and the
// list enabled.
void ShowListLines(TListPageControls &page, const std::vector<TListPageLine> &lines,
                   int32_t selected, int32_t top);
