#pragma once
// What the document map does to the text: the sections of the chosen headings (each
// heading with the text under it), moved, re-levelled, selected, deleted or turned into
// body text, each as one undoable step.
#include <cstdint>
#include <vector>

class TDoc;
class TDocMapItems;

// Where a heading's section ends.
enum class SectionExtent : uint8_t
{
    Move, // before the next heading-styled paragraph or shown heading: what a drag moves
    Body, // before the next heading shown in the map: what select and delete take
};

// The chosen items in map order; a collapsed chosen item brings its hidden branch.
std::vector<int32_t> ChosenDocMapItems(const TDocMapItems &items);
// One past the section's last paragraph; levels is the deepest level the map shows.
int32_t DocMapSectionEnd(const TDoc &doc, int32_t headingPar, int32_t levels, SectionExtent extent);

// Moves the chosen sections, in map order, before targetPar (the main text's paragraph
// count for its end). Whether anything moved.
bool MoveDocMapSections(TDoc &doc, TDocMapItems &items, int32_t levels, int32_t targetPar);
// Gives the chosen headings their drag levels. Whether anything changed.
bool ApplyDocMapDragLevels(TDoc &doc, TDocMapItems &items);
void SelectDocMapSections(TDoc &doc, const TDocMapItems &items, int32_t levels, bool withBody);
void DeleteDocMapSections(TDoc &doc, const TDocMapItems &items, int32_t levels, bool withBody);
bool DemoteDocMapHeadingsToBodyText(TDoc &doc, const TDocMapItems &items);
// delta: -1 promote, +1 demote.
void ShiftDocMapLevels(TDoc &doc, const TDocMapItems &items, int32_t delta);
bool CanShiftDocMapLevels(const TDocMapItems &items, int32_t levels, int32_t delta);
