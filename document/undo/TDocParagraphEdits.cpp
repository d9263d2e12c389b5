// The paragraph and section list edits of the text undo records.
#include "document/TDoc.h"

#include <algorithm>

void TDoc::InsertParagraph(int32_t index, TStoryPart story, std::unique_ptr<TPar> par)
{
    index = std::clamp(index, 0, ParagraphCount());
    pars_.insert(pars_.begin() + index, std::move(par));
    ++storyCounts_[story];
    // Paragraphs from the insertion point on have moved, so their cached indexes are rewritten;
    // earlier ones are still right.
    for (int32_t i = index; i < ParagraphCount(); ++i)
        pars_[i]->IndexCache = i;
}

std::unique_ptr<TPar> TDoc::RemoveParagraph(int32_t index)
{
    // The story is looked up by index, so this must come before the paragraph is erased.
    --storyCounts_[StoryOfPar(index)];
    std::unique_ptr<TPar> par = std::move(pars_[index]);
    pars_.erase(pars_.begin() + index);
    for (int32_t i = index; i < ParagraphCount(); ++i)
        pars_[i]->IndexCache = i;
    return par;
}

// Takes the section off the list only; its handle still finds it, which RelistSection depends on.
void TDoc::UnlistSection(ObjectHandle section)
{
    TSection *listed = Section(section);
    auto it = std::find(sections_.begin(), sections_.end(), listed);
    if (!listed || it == sections_.end())
        return;
    sections_.erase(it);
    SetStateFlag(sfSectionRangesStale, true);
}

void TDoc::RelistSection(ObjectHandle section)
{
    TSection *listed = Section(section);
    if (!listed || std::find(sections_.begin(), sections_.end(), listed) != sections_.end())
        return;
    // Goes to the front whatever its former place, and a section already listed is not added
    // twice.
    sections_.insert(sections_.begin(), listed);
    SetStateFlag(sfSectionRangesStale, true);
}
