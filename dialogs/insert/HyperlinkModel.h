#pragma once
// The Hyperlink dialog's rules without its window: the target text split into address
// and bookmark, the checks OK runs on it in their order (a blank target, a bookmark this
// document lacks, a "#" inside what looks like a file name, a %XX escape in a file name),
// and the field code built from the target and the screen tip.
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>

struct HyperlinkTarget
{
    WideString Address;
    WideString Bookmark;
};
// Everything after the first "#" is the bookmark.
HyperlinkTarget SplitHyperlinkTarget(const WideString &target);

enum class HyperlinkCheckKind
{
    None,            // all checks passed
    Blank,           // refused
    MissingBookmark, // a question: Arg1 the bookmark
    HashInFileName,  // a question: Arg1 the bookmark, Arg2 the address
    HexEscape,       // a question: Arg1 the three characters
};

struct HyperlinkCheck
{
    HyperlinkCheckKind Kind = HyperlinkCheckKind::None;
    WideString Arg1, Arg2;
};

// The first check from afterKind on (None: all of them) that the target fails; a question
// answered Yes goes on from the kind after it.
HyperlinkCheck CheckHyperlinkTarget(const WideString &target,
                                    const std::function<bool(const WideString &)> &hasBookmark,
                                    HyperlinkCheckKind afterKind = HyperlinkCheckKind::None);

// "HYPERLINK" with the address (mailto: added to an e-mail address), the bookmark and the
// screen tip when there is one.
WideString BuildHyperlinkFieldCode(const WideString &target, const WideString &screenTip);
// The display text an empty edit takes: the bookmark name for a "#" target.
WideString DefaultHyperlinkText(const WideString &target);
