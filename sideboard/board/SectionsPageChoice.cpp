/*
 * Lists the document's sections and finds the current one, trying the remembered section before
 * the caret. Both are looked up in the freshly copied list, and a section that is not in it counts
 * as none.
 */
#include "sideboard/board/SectionsPageChoice.h"

#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "sideboard/board/BoardMemories.h"
#include "sideboard/board/TopIndexMemory.h"

#include <algorithm>
#include <string>

namespace {

std::vector<const TSection *> CaretSections(TDoc &doc)
{
    if (doc.EditedHeaderFooter != kNoHandle)
        return {doc.SectionOfPage(doc.EditedPage)};
    if (HasSelection(doc)) {
        const std::vector<TSection *> touched = doc.SectionsOfSelection(doc.Selection());
        return {touched.begin(), touched.end()};
    }
    return {doc.SectionOfPar(doc.Caret.Par)};
}

int32_t IndexOf(const std::vector<const TSection *> &sections, const TSection *section)
{
    // Only pointers are compared, so a remembered section that has left the document is never
    // dereferenced; it simply gives -1.
    const auto found = std::find(sections.begin(), sections.end(), section);
    return section == nullptr || found == sections.end()
               ? -1
               : static_cast<int32_t>(found - sections.begin());
}

} // namespace

TSectionsPageChoice ChooseSectionsPageItems(TDoc &doc, int32_t top, int32_t rows)
{
    // The ranges are brought up to date before the sections are copied and matched to the caret.
    doc.UpdateSectionRanges();
    TSectionsPageChoice choice;
    choice.sections.assign(doc.Sections().begin(), doc.Sections().end());
    choice.top = top;
    choice.current = IndexOf(choice.sections, BoardMemoriesOf(doc).section);
    // A remembered section leaves the top row as it was, so the user's scrolling is not undone.
    if (choice.current >= 0)
        return choice;
    const std::vector<const TSection *> candidates = CaretSections(doc);
    if (candidates.size() != 1)
        return choice;
    choice.current = IndexOf(choice.sections, candidates.front());
    if (choice.current >= 0)
        choice.top = ScrollTopToShow(top, choice.current, rows);
    return choice;
}

WideString SectionLineText(int32_t index)
{
    // Index 0 gives "Section 1". The text is plain ASCII, so it can be widened character by
    // character.
    const std::string text = "Section " + std::to_string(index + 1);
    return WideString(text.begin(), text.end());
}
