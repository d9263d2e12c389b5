#pragma once
// What the Sections page needs from the layers above to show a header or footer that no
// page of the document uses: its text in the full preview window. Optional: the null
// object shows nothing.
#include "document/TTextPos.h"
#include "platform/ServiceSlot.h"

class TDoc;

class StoryPreviewHost
{
public:
    virtual ~StoryPreviewHost() = default;
    // The range of the document, copied into a document of its own, shown as pages.
    virtual void ShowStoryPreview(TDoc &, const TTextRange &) {}
};

ServiceSlot<StoryPreviewHost> &StoryPreviewHostSlot();
