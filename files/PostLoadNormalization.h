#pragma once
// What the loading driver does to a document after its reader built it, so that it is
// consistent whatever format it came from: private bookmarks, styles in the program's
// form, list level indents and tables.
#include "document/TBorderSet.h"

#include <cstdint>

class TDoc;
struct TLoadContext;

// The steps in the order the loading driver runs them.
void RunPostLoadSteps(TLoadContext &context);

// The index of a style after Normal, found at index normal, moved to the front.
int32_t MoveNormalStyleIndex(int32_t index, int32_t normal);
// Normal first; with an unreduced style sheet every style keeps only what differs from
// its base; languages, outline levels and list references in the program's form.
void NormalizeStyles(TLoadContext &context);
// Unset first-line and left indents of list levels become 0.
void ClearUnsetLevelIndents(TLoadContext &context);
// Tables whose rows are not closed become ordinary paragraphs; rows take the first
// row's paddings, snap their edges together and get sound borders.
void NormalizeTables(TLoadContext &context);
// Completes the row-end paragraph at index i: what follows its row-end code, or the end
// of its story, gets a paragraph of its own after it; true when one was inserted.
bool CompleteRowEndParagraph(TDoc &doc, int32_t i);
// An unset line takes the default line (when given); then no line, or a single line
// 5-120 twips wide.
void NormalizeCellBorderLine(TBorderLine &line, const TBorderLine *defaultLine);
