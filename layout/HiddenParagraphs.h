#pragma once
// The main text's paragraphs hidden under collapsed headings take no place on the pages:
// the layout goes on from a collapsed heading to the first paragraph after what it hides.
#include <cstdint>

class TDoc;

// The main-text paragraph the layout takes up after paragraph par was placed whole: the
// one after the stretch a collapsed heading at par hides, else par + 1. May be the main
// text's paragraph count when the hidden stretch runs to its end.
int32_t NextShownPar(TDoc &doc, int32_t par);
// The last main-text paragraph the layout places.
int32_t LastShownMainPar(TDoc &doc);
