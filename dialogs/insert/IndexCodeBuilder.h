#pragma once
// The codes the index dialogs build, and the checks Mark Index Entry runs before it
// marks: an XE entry (its text, identifier, cross-reference or page range, bold and
// italic) and an INDEX field (columns, headings, run-in or right-aligned numbers with a
// leader, identifier, bookmark, language). Pure functions shared by the dialogs and their
// tests; every argument is escaped.
#include "document/fields/FieldCodes.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>

// Entry texts and names are taken without their leading and trailing blanks.
WideString TrimBlanks(const WideString &text);

// How an entry refers to its page.
enum TXEReference : int32_t
{
    xrCurrentPage = 0,
    xrCrossReference = 1,
    xrPageRange = 2,
};

struct XEChoices
{
    TXEOptions Options;                  // entry text, identifier, bold and italic
    int32_t Reference = xrCurrentPage;   // which of the three the entry takes
    WideString CrossReference = u"See "; // what the cross-reference edit holds
    WideString Bookmark;                 // the page-range bookmark box
};

// The dialog's starting state from a code: a cross-reference or a bookmark selects its
// kind; otherwise the cross-reference edit holds "See ".
XEChoices XEChoicesFromCode(std::u16string_view code);

enum class XECheck
{
    Ok,
    MarkAllNeedsCurrentPage, // "This command is available only when ..."
    EmptyEntry,              // "The entry is empty."
    InvalidEntry,            // "Invalid entry text."
    EmptyCrossReference,     // "The cross-reference is empty."
    NoBookmarkName,          // "No bookmark name."
    UnknownBookmark,         // a question: refer to it anyway?
};
// The checks of Mark and Mark All in their order.
XECheck CheckXEChoices(const XEChoices &choices, bool markAll,
                       const std::function<bool(const WideString &)> &hasBookmark);
const char *XECheckText(XECheck check);

// "XE "entry"" with \f, \t (cross-reference chosen), \r (page range chosen), \b and \i.
WideString BuildXECode(const XEChoices &choices);

struct IndexChoices
{
    TIndexOptions Options;   // columns, run-in, headings, language, identifier, bookmark
    bool RightAlign = false; // indented only: \e with a tab and \y
    int32_t Leader = 1;      // 0 none, 1 dots, 2 dashes, 3 underline
};

// "INDEX" with \c (columns allowed and above 0), \h "A", \r or \e "<tab>" \y<d>, \f, \b and
// always \z last.
WideString BuildIndexCode(const IndexChoices &choices, bool columnsAllowed);
// The code kept as the setting for new indexes: without the identifier and the bookmark.
WideString IndexSettingCode(const IndexChoices &choices, bool columnsAllowed);
