#pragma once
// The refresher of the Headings page: the document's heading items rebuilt when its
// headings changed, and the map shown with the heading that holds the caret current.
#include <cstdint>

class TDoc;
class TDocMap;

void RefreshHeadingsPage(TDocMap &map, TDoc &doc);
// The paragraph the map's current item follows: the caret's; while a header or footer is
// edited in place, the first main-text paragraph of its page; in a note, the paragraph of
// the note's reference mark.
int32_t HeadingsReferencePar(TDoc &doc);
