#pragma once
// The table of contents: ocBuildTableOfContents builds one at the caret, or rebuilds the one the
// caret is in, as entries linked to bookmarks on the headings with PAGEREF fields for their pages,
// all inside a TOC field; ocRemoveTableOfContents takes a table's fields out and keeps its text.
#include "document/TOperationCode.h"
#include "document/TTextPos.h"
#include "document/fields/FieldCodes.h"
#include "platform/StringTypes.h"

class TDoc;

struct TBuildTableOfContentsRequest
{
    static constexpr TOperationCode kCode = ocBuildTableOfContents;
    TTOC_Options Options{};
};

// ocBuildTableOfContents.
void BuildTableOfContents(TDoc &doc, const TTOC_Options &options);
// ocRemoveTableOfContents: the first table of contents the selection starts in.
void RemoveTableOfContents(TDoc &doc);
// The page-number and right-alignment options an existing table shows: from its first
// TOC 1-9 paragraph's right tab and the PAGEREF fields inside it; nothing without one.
void ReadTocLayout(TDoc &doc, const TTextRange &range, TTOC_Options &options);
// Gives the document TOC Title and TOC 1 to TOC highest: those of the named template
// (unless rebuilding) even where it has them, those it lacks from the template of its
// format, then from the default style set, as one style-list change.
void EnsureTocStyles(TDoc &doc, int32_t highest, const WideString &templateName, bool rebuild);

void RegisterTableOfContentsOperations();
