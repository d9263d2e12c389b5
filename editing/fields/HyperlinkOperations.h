#pragma once
// Hyperlinks as undoable changes (ocUnlinkHyperlink, ocDeactivateHyperlinks, ocInsertHyperlink and
// ocShowHyperlinkTargets), following them, and finding those that point to bookmarks that are gone.
#include "document/TCharAttrs.h"
#include "document/TOperationCode.h"
#include "document/TTextPos.h"
#include "document/fields/FieldNames.h"
#include "foundation/HandleTable.h"
#include "foundation/OpenUrlOrFile.h"
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <functional>
#include <vector>

class TDoc;

// Removes the link at the caret; its shown text stays.
struct TUnlinkHyperlinkRequest
{
    static constexpr TOperationCode kCode = ocUnlinkHyperlink;
};

// The selected links become plain text.
struct TDeactivateHyperlinksRequest
{
    static constexpr TOperationCode kCode = ocDeactivateHyperlinks;
};

// The selected links give way to one with the field code text (InsertHyperlink).
struct TInsertHyperlinkRequest
{
    static constexpr TOperationCode kCode = ocInsertHyperlink;
    WideString Code{};
    WideString Shown{};
};

// The selected links show their targets.
struct TShowHyperlinkTargetsRequest
{
    static constexpr TOperationCode kCode = ocShowHyperlinkTargets;
};

void RegisterHyperlinkOperations();

// The format a link's shown text takes wherever links are made (inserted, pasted, read):
// the underline and colour of the options' link format, every other attribute unset.
TCharAttrs HyperlinkCharFormat();

// The hyperlinks the selection touches (the one at the caret without a selection).
std::vector<ObjectHandle> SelectedHyperlinks(TDoc &doc);
// The innermost code field of the type at the caret, or at the start of the first
// selected range when the caret lies outside the selection.
ObjectHandle FindHyperlinkAtCaret(TDoc &doc, TTextRange *range, uint8_t type);

// A hyperlink over each selected range, last first: typed as shown text over the range
// when one is given (or at the caret without a selection), else the selected text.
void InsertHyperlink(TDoc &doc, const WideString &code, const WideString &shown);
// Removes the field; its text keeps its fonts and takes the underline and colour of the
// text around it.
void UnlinkHyperlink(TDoc &doc, ObjectHandle field);
void DeactivateHyperlinks(TDoc &doc);
// Replaces each selected hyperlink's shown text by its target. Failures: 2173 when a
// link takes the last mark of a note (the others are still converted).
Status ShowHyperlinkTargets(TDoc &doc);

// How following a link reaches the rest of the program.
struct LinkFollowing
{
    LinkOpeningServices Opening;
    // The open document of that file, or nullptr.
    std::function<TDoc *(const WideString &path)> OpenDocumentOf;
};
// Follows the link: to its bookmark in this document, or through the shared link opener
// (a relative file is taken from the document's folder; the current folder never
// changes), then to the bookmark in the opened document.
Status OpenHyperlink(TDoc &doc, ObjectHandle field, const LinkFollowing &following);

// The bookmark-only links whose bookmark does not exist, outside headers and footers.
std::vector<ObjectHandle> FindBrokenBookmarkLinks(TDoc &doc);
// The bookmark-only links to the bookmark of that name, case-blind, outside headers and
// footers.
std::vector<ObjectHandle> FindLinksToBookmark(TDoc &doc, const WideString &name);
// Points the links at the bookmark of that name, keeping their screen tips: one undo step.
void RetargetBookmarkLinks(TDoc &doc, const std::vector<ObjectHandle> &links,
                           const WideString &name);
// When there are such links and ask (the question 1806, entry 31) says yes, selects them.
// True when they were selected.
bool CheckBrokenBookmarkLinks(TDoc &doc, const std::function<bool()> &ask);
// Selects the fields' ranges and puts the caret at the first.
void SelectFields(TDoc &doc, const std::vector<ObjectHandle> &fields);
