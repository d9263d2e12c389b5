#pragma once
// What the document knows around a line being painted: its box, note numbers, spelling,
// the collapse marker, line numbers and field brackets. Callers: line painting, its marks,
// decorations and labels. Optional: the null object is LineSurroundings itself: the line's
// own box, no notes, spelling, collapse markers, line numbers or hidden brackets.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>

class ParagraphOwner;
class TLine;
class TPar;

// The box geometry line painting needs, twips.
struct LineBoxFrame
{
    int32_t Width = 0;
    int32_t InnerLeft = 0;
    int32_t InnerRight = 0;
    int32_t Height = 0; // of a drop-cap frame
};

// The collapse marker beside a heading that can be collapsed.
enum class CollapseMarker : uint8_t
{
    None,
    Expanded, // shown while the mouse is over the paragraph
    Collapsed,
};

// Line numbers of a section: every line whose number is a multiple of the step shows
// it, ending distance twips left of the box.
struct LineNumbering
{
    int32_t Step = 0; // 0 none
    int32_t Distance = 360;
};

class LineSurroundings
{
public:
    virtual ~LineSurroundings() = default;

    virtual LineBoxFrame BoxFrame(const TLine &line) const;
    // The number text of the note referenced at offset; empty when none.
    virtual WideString NoteNumberText(const TPar &, int32_t) const { return {}; }
    // Checks the spelling of a stretch of par now (the marks it finds go to par).
    virtual void CheckSpelling(TPar &, int32_t, int32_t) {}
    // For the first text line of a paragraph, outside preview output and header/footer
    // editing.
    virtual CollapseMarker CollapseMarkerOf(const TLine &) const { return CollapseMarker::None; }
    virtual LineNumbering LineNumberingOf(const TLine &) const { return {}; }
    // Whether the field's brackets stay hidden with formatting marks on.
    virtual bool HidesFieldBrackets(const ParagraphOwner &, uint32_t) const { return false; }
};

ServiceSlot<LineSurroundings> &LineSurroundingsSlot();
LineSurroundings &GetLineSurroundings();
