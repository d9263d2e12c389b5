/*
 * Deletes a section's text as an operation of its own, in one of two ways depending on whether
 * another section follows. The paragraph numbers stored in the sections drive the deletion, so
 * they are brought up to date before anything is looked up.
 */
#include "editing/sections/SectionDeletion.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/SelectionFormats.h"
#include "editing/OwnOperation.h"
#include "editing/sections/SectionMerge.h"
#include "editing/text/TextDeletion.h"

#include <algorithm>
#include <vector>

namespace {

void DeleteWithBreak(TDoc &doc, const TSection &section)
{
    // The full length includes the closing mark, so the section break goes with the text.
    const int32_t end = doc.ParagraphAt(section.LastPar)->Length();
    DeleteText(doc, nullptr, {section.FirstPar, 0}, {section.LastPar, end},
               dfKeepSectionFormats | dfLastMarkWithWholePars);
}

// The document's last mark stays: the text before it goes, and the section before takes
// over as the last one.
void DeleteLast(TDoc &doc, const TSection &section, ObjectHandle previous)
{
    const ObjectHandle last = section.Handle;
    TTextPos end;
    SetPosBeforeParMark(doc, end, section.LastPar);
    DeleteText(doc, nullptr, {section.FirstPar, 0}, end, 0);
    AssignSectionProperties(doc, last, previous);
}

} // namespace

void DeleteSection(TDoc &doc, ObjectHandle handle)
{
    doc.UpdateSectionRanges();
    const std::vector<TSection *> &sections = doc.Sections();
    const auto at = std::find_if(sections.begin(), sections.end(),
                                 [handle](const TSection *s) { return s->Handle == handle; });
    // Leaving before the operation begins means an unknown handle or a document's only section
    // opens no operation.
    if (at == sections.end() || sections.size() < 2)
        return;
    BeginOwnOperation(doc, onDeleteText);
    if (at + 1 != sections.end())
        DeleteWithBreak(doc, **at);
    else
        DeleteLast(doc, **at, (*(at - 1))->Handle);
    EndOwnOperation(doc);
}
