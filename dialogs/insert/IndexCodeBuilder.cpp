/*
 * Converts between the index dialogs' choices and the text of XE and INDEX field codes.
 * XEChoicesFromCode fills the choices from a code, CheckXEChoices reports the first problem in
 * them, and BuildXECode writes them out without checking again. Reference decides whether the
 * cross-reference or the bookmark is written, so text left over for the other kind is ignored. The
 * functions keep no state between calls.
 */
#include "dialogs/insert/IndexCodeBuilder.h"

#include <algorithm>
#include <string>

namespace {

WideString Number(int32_t value)
{
    const std::string digits = std::to_string(value);
    return WideString(digits.begin(), digits.end());
}

// Subentries are separated by single colons: none empty, none at either end.
bool IsValidEntryText(const WideString &entry)
{
    // Blanks go first so that "a: :b" is seen as "a::b" and refused. The entry must hold something
    // other than blanks, because front() and back() need a character; CheckXEChoices rules out the
    // empty case before calling.
    WideString packed = entry;
    packed.erase(std::remove(packed.begin(), packed.end(), u' '), packed.end());
    return packed.find(u"::") == WideString::npos && packed.front() != u':' &&
           packed.back() != u':';
}

} // namespace

WideString TrimBlanks(const WideString &text)
{
    const size_t first = text.find_first_not_of(u' ');
    if (first == WideString::npos)
        return {};
    // For "  ab " the first non-blank is at 2 and the last at 3, so 3 - 2 + 1 = 2 characters are
    // kept.
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

XEChoices XEChoicesFromCode(std::u16string_view code)
{
    XEChoices choices;
    ParseXECode(code, choices.Options);
    // When a code carries both, the cross-reference wins. With neither, Reference and the
    // cross-reference text keep their defaults.
    if (!choices.Options.CrossReference.empty()) {
        choices.Reference = xrCrossReference;
        choices.CrossReference = choices.Options.CrossReference;
    } else if (!choices.Options.Bookmark.empty()) {
        choices.Reference = xrPageRange;
        choices.Bookmark = choices.Options.Bookmark;
    }
    return choices;
}

XECheck CheckXEChoices(const XEChoices &choices, bool markAll,
                       const std::function<bool(const WideString &)> &hasBookmark)
{
    // Comes before the entry is looked at, so this result is returned even when the entry is empty
    // as well.
    if (markAll && choices.Reference != xrCurrentPage)
        return XECheck::MarkAllNeedsCurrentPage;
    const WideString entry = TrimBlanks(choices.Options.EntryText);
    if (entry.empty())
        return XECheck::EmptyEntry;
    if (!IsValidEntryText(entry))
        return XECheck::InvalidEntry;
    if (choices.Reference == xrCrossReference && choices.CrossReference.empty())
        return XECheck::EmptyCrossReference;
    if (choices.Reference == xrPageRange) {
        const WideString bookmark = TrimBlanks(choices.Bookmark);
        if (bookmark.empty())
            return XECheck::NoBookmarkName;
        // Without a callback every name counts as unknown.
        if (!(hasBookmark && hasBookmark(bookmark)))
            return XECheck::UnknownBookmark;
    }
    return XECheck::Ok;
}

const char *XECheckText(XECheck check)
{
    switch (check) {
    case XECheck::MarkAllNeedsCurrentPage:
        return "This command is available only when the reference type is \"Current page\".";
    case XECheck::EmptyEntry:
        return "The entry is empty.";
    case XECheck::InvalidEntry:
        return "Invalid entry text.";
    case XECheck::EmptyCrossReference:
        return "The cross-reference is empty.";
    case XECheck::NoBookmarkName:
        return "No bookmark name.";
    case XECheck::UnknownBookmark:
        // Unlike the other texts, this one holds a %s that the caller has to fill with the
        // bookmark name.
        return "There is no bookmark with name \"%s\" in the active document. Are you sure that "
               "you want the index entry to refer to this bookmark name?";
    case XECheck::Ok:
        break;
    }
    return "";
}

WideString BuildXECode(const XEChoices &choices)
{
    const TXEOptions &o = choices.Options;
    WideString code = u"XE " + QuoteFieldArg(o.EntryText);
    if (!o.EntryType.empty())
        code += u" \\f " + QuoteFieldArg(o.EntryType);
    if (choices.Reference == xrCrossReference)
        code += u" \\t " + QuoteFieldArg(choices.CrossReference);
    if (choices.Reference == xrPageRange)
        code += u" \\r " + QuoteFieldArg(TrimBlanks(choices.Bookmark));
    if (o.BoldPageNumber)
        code += u" \\b";
    if (o.ItalicPageNumber)
        code += u" \\i";
    return code;
}

WideString BuildIndexCode(const IndexChoices &choices, bool columnsAllowed)
{
    const TIndexOptions &o = choices.Options;
    WideString code = u"INDEX";
    // A column count of 0 writes no \c switch at all.
    if (columnsAllowed && o.Columns > 0)
        code += u" \\c \"" + Number(o.Columns) + u"\"";
    if (o.HeadingLetters)
        code += u" \\h \"A\"";
    // Run-in takes precedence: RightAlign is ignored when both are set. The leader is stored from
    // 0 but written from 1, so 1 becomes \y2, and out-of-range values such as 7 are held to \y4.
    if (o.RunIn)
        code += u" \\r";
    else if (choices.RightAlign)
        code += u" \\e \"\t\" \\y" + Number(1 + std::clamp(choices.Leader, 0, 3));
    if (!o.EntryType.empty())
        code += u" \\f " + QuoteFieldArg(o.EntryType);
    if (!o.Bookmark.empty())
        code += u" \\b " + EscapeFieldArg(o.Bookmark);
    code += u" \\z \"" + Number(o.Language) + u"\"";
    return code;
}

WideString IndexSettingCode(const IndexChoices &choices, bool columnsAllowed)
{
    // Clearing the two fields in a copy is enough, because BuildIndexCode skips a switch whose
    // text is empty.
    IndexChoices kept = choices;
    kept.Options.EntryType.clear();
    kept.Options.Bookmark.clear();
    return BuildIndexCode(kept, columnsAllowed);
}
