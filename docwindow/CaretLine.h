#pragma once
// The laid-out line that holds a text position, for the commands that work on the line
// of the caret (delete it, select it) and the margin bell of typing.
#include "document/TTextPos.h"

class TDoc;
class TLine;

// Lays out as far as pos needs and locates it (pos.Line serves as the hint at a soft
// break); nullptr when its paragraph has no lines.
const TLine *LaidOutLineAt(TDoc &doc, TTextPos &pos);
