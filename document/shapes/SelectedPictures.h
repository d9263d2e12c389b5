#pragma once
// The pictures of the selection: the inline pictures (not horizontal rules) whose
// placeholders lie inside its ranges, in text order; and its horizontal rules.
#include "document/TTextPos.h"
#include "foundation/HandleTable.h"

#include <vector>

class TDoc;

struct SelectedPicture
{
    TTextPos Pos; // of the placeholder
    ObjectHandle Shape = kNoHandle;
};

std::vector<SelectedPicture> SelectedPictures(const TDoc &doc);
// The horizontal lines inside the selection's ranges, each once in text order, or without
// a selection the one beside the caret.
std::vector<SelectedPicture> SelectedHorizontalLines(const TDoc &doc);
