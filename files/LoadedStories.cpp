/*
 * Finishes a load for the whole document: page settings that must agree are copied from the first
 * section to the others, and paragraphs collected per story are moved into the document, which
 * then owns them.
 */
#include "files/LoadedStories.h"

#include "document/TDoc.h"
#include "files/TLoadContext.h"

#include <algorithm>

void EqualizeDocumentPageSettings(TLoadContext &context)
{
    const std::vector<TSection *> &sections = context.Doc.Sections();
    // The document must hold at least one section here, since front() of an empty list is
    // undefined.
    const TSection &first = *sections.front();
    for (TSection *section : sections) {
        TPageSetup &page = section->PageSetup;
        page.MirrorMargins = first.PageSetup.MirrorMargins;
        page.DifferentOddEven = first.PageSetup.DifferentOddEven;
        section->Endnotes.Position = first.Endnotes.Position;
        for (int32_t *margin :
             {&page.LeftMargin, &page.RightMargin, &page.TopMargin, &page.BottomMargin})
            *margin = std::max(*margin, 0);
    }
    // The text widths that column widths are fitted to follow the page values read.
    context.Doc.UpdateSectionPixelMetrics();
}

void AppendLoadedStories(TLoadContext &context)
{
    // Paired by index with context.StoryPars, which may therefore hold at most three lists.
    static constexpr TStoryPart stories[] = {spFootnotes, spEndnotes, spHeadersFooters};
    for (size_t i = 0; i < context.StoryPars.size(); ++i) {
        for (std::unique_ptr<TPar> &par : context.StoryPars[i])
            context.Doc.AppendParagraph(stories[i], std::move(par));
        context.StoryPars[i].clear();
    }
    if (!context.StoryPars.empty())
        context.Doc.SetStateFlag(sfFieldPositionsStale, true);
}
