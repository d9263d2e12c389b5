#pragma once
// Hiding or showing the white space between pages in print layout: the document is laid
// out again with the page that ended the window keeping its place in it.
class TDoc;

// The option changed: lays the document out again, paginates to the last page that
// showed and scrolls so that its top keeps its distance to the window top.
void RelayoutForWhiteSpace(TDoc &doc);
