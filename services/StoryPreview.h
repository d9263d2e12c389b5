#pragma once
// A header or footer that no page shows, previewed: its text copied into a document of
// its own and shown as pages in the full preview window.
#include "dialogs/board/StoryPreviewHost.h"

#include <memory>

class ProgramStoryPreview : public StoryPreviewHost
{
public:
    void ShowStoryPreview(TDoc &doc, const TTextRange &range) override;
};

// The range's text as the main text of a new document without a window; null when it
// cannot be copied.
std::unique_ptr<TDoc> CopyStoryDocument(TDoc &doc, const TTextRange &range);
