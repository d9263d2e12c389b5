#pragma once
// The target a HYPERLINK field code names: its address, its bookmark (\l) and its screen
// tip (\o), read from and written to the code text.
#include "platform/StringTypes.h"

struct HyperlinkTarget
{
    WideString Address;
    WideString Bookmark;
    WideString ScreenTip;
};

HyperlinkTarget ReadHyperlinkTarget(const WideString &code);
// HYPERLINK "address" \l "bookmark" \o "tip", each part only when given.
WideString MakeHyperlinkCode(const HyperlinkTarget &target);
// The address, then "#" and the bookmark when there is one.
WideString HyperlinkTargetText(const HyperlinkTarget &target);
