#pragma once
// The hint the document window shows while the mouse rests over it: where a link leads,
// the text of a note, or how to hide or show the white space between pages. The hint is
// asked for again after a short delay so that it follows the mouse.
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>

class TDoc;
struct THitTestInfo;

// Delays before the hint is asked for again, milliseconds.
constexpr int32_t kLinkHintReshowDelay = 50;
constexpr int32_t kPageGapHintReshowDelay = 200;
// A link's hint text and a note's, at most; a longer note text ends in "...".
constexpr size_t kLinkHintLength = 128;
constexpr size_t kNoteHintLength = 1024;

struct HintAnswer
{
    bool Show = false;
    WideString Text;
    int32_t ReshowDelay = 0;
    ObjectHandle Field = kNoHandle; // the field the hint is about
};

// What the hint depends on besides the hit test.
struct HintFacts
{
    bool quiet = false;            // busy, dragging, another mouse mode or another capture
    bool ctrlFollowsLinks = false; // "Use Ctrl+Click to follow hyperlink"
    bool whiteSpaceHidden = false; // between the pages of print layout
};

// None while the facts keep the window quiet: the request is left as it came.
std::optional<HintAnswer> HintFor(TDoc &doc, const THitTestInfo &info, const HintFacts &facts);
