#pragma once
// What the Sections page lists and which section is current: the remembered section, else
// the one section the caret stands in (the section of the edited page while a header or
// footer is edited in place, the sections the selection touches when there is one, else
// the caret paragraph's). A selection over several sections leaves none current, and the
// page's report says "<No section selected>".
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TDoc;
class TSection;

struct TSectionsPageChoice
{
    std::vector<const TSection *> sections; // in text order
    int32_t current = -1;                   // -1: none
    int32_t top = 0;
};

// rows: the list's client height in items. The top row is adjusted only for a section
// chosen from the caret.
TSectionsPageChoice ChooseSectionsPageItems(TDoc &doc, int32_t top, int32_t rows);
// "Section %d", 1-based.
WideString SectionLineText(int32_t index);
