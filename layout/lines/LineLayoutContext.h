#pragma once
// What line layout asks of the document that holds a paragraph beyond ParagraphOwner:
// its zoom and scale, hyphenation settings, default tab interval and a few questions
// about stories, inline objects and the text around a position. The defaults describe a
// document at 100 % in print layout without automatic hyphenation; the document object's
// answers come from TDocLineContext.
#include "foundation/HandleTable.h"
#include "foundation/LayoutUnits.h"

#include <cstdint>

class ParagraphOwner;
class TPar;

struct LineHyphenation
{
    bool Automatic = false;
    bool Capitals = true; // words in capitals are hyphenated too
    int32_t Zone = 360;   // twips; 0 no zone
    int32_t ConsecutiveLimit = 0;
};

// Size of an inline picture in twips, as placed (scaling applied).
struct InlineObjectExtent
{
    int32_t Width = 0;
    int32_t Height = 0;
};

// The General "FlagsDOn" bits layout reads.
constexpr uint32_t kFlagsDOnCountNonBreakingSpaces = 0x1;
constexpr uint32_t kFlagsDOnJustifyBeforeLineBreak = 0x2;
constexpr uint32_t kFlagsDOnCentreRows = 0x40;  // rows of pages centred in the view
constexpr uint32_t kFlagsDOnBookLayout = 0x100; // two pages per row start on the right
constexpr uint32_t kFlagsDOnStoryEnds = 0x800;  // Ctrl+Home and Ctrl+End: the story first

class LineLayoutContext
{
public:
    virtual ~LineLayoutContext() = default;

    // Zoom and screen scale of the owner; only atScreenScale is ignored (the layout
    // decides which scale it measures at).
    virtual LayoutScale ScaleOf(const ParagraphOwner &) const { return {}; }
    virtual LineHyphenation HyphenationOf(const ParagraphOwner &) const { return {}; }
    virtual int32_t DefaultTabWidth(const ParagraphOwner &) const { return 720; }
    virtual uint32_t FlagsDOn() const
    {
        return kFlagsDOnCountNonBreakingSpaces | kFlagsDOnJustifyBeforeLineBreak |
               kFlagsDOnCentreRows | kFlagsDOnBookLayout | kFlagsDOnStoryEnds;
    }
    virtual bool IsLastOfStory(const TPar &) const { return true; }
    // A web address or file name stands at the offset of par.
    virtual bool IsLinkOrFileNameAt(TPar &, int32_t) const { return false; }
    // The size an inline picture of the paragraph takes.
    virtual InlineObjectExtent ObjectExtent(const TPar &, ObjectHandle) const { return {}; }
    // The height of a horizontal rule shape (property 917), twips; 0 for the default.
    virtual int32_t RuleHeight(const ParagraphOwner &, ObjectHandle) const { return 0; }
    // The break kind of a section (1 new page, 2 even page, 3 odd page, others 0).
    virtual int32_t SectionBreakKind(const ParagraphOwner &, ObjectHandle) const { return 0; }
    // The program's decimal separator, which decimal tabs align on.
    virtual char16_t DecimalSeparator() const { return u'.'; }
};
