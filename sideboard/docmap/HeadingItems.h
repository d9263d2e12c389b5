#pragma once
// The heading items of a document's map: built anew only when the document says its
// headings may have changed, and kept when nothing differs, so that a refresh after an
// edit outside headings costs one flag test.
#include <cstdint>

class TDoc;
class TDocMapItems;

// The text an empty heading is listed with.
constexpr char16_t kTextlessHeading[] = u"_textless heading_";

// Whether the document's list changed (it was replaced).
bool RebuildHeadingItems(TDoc &doc);
// The last item at or before the paragraph whose level is shown (levels: the deepest
// level shown); -1 when no shown item comes before it.
int32_t FindDocMapItemForPar(const TDocMapItems &items, int32_t par, int32_t levels);
