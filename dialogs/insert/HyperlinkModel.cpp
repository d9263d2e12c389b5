/*
 * Treats a target as plain text cut at its first "#"; the checks and the field code both work from
 * the two halves. CheckHyperlinkTarget stops at the first failure, and after a question the caller
 * passes the reported kind back to resume behind it. The order of HyperlinkCheckKind is therefore
 * also the order of the checks.
 */
#include "dialogs/insert/HyperlinkModel.h"

#include "document/fields/FieldCodes.h"
#include "foundation/DocumentExtensions.h"
#include "foundation/Urls.h"

namespace {

bool IsHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A "#" after the start of something that looks like a file name, not a web address: the
// extension of the whole target (from its last point) is short, or a document's.
bool HashInFileName(const WideString &target)
{
    const size_t hash = target.find(u'#');
    if (hash == WideString::npos || hash == 0 || LooksLikeUrl(target))
        return false;
    const size_t dot = target.rfind(u'.');
    if (dot == WideString::npos)
        return false;
    // In "notes#1.doc" the last point is at 7 of 11 characters, so length is 4 and the "#" counts
    // as part of a file name. A point at the very end gives 1 and does not.
    const size_t length = target.size() - dot; // the point included
    return (length >= 2 && length <= 4) ||
           (length > 4 && IsDocumentExtension(std::u16string_view(target).substr(dot)));
}

// The last "%" with two hexadecimal digits in an address that is no web address.
WideString HexEscapeIn(const WideString &address)
{
    if (address.size() < 3 || LooksLikeUrl(address))
        return {};
    // The first index tested is size - 3, the last place where three characters fit; the size test
    // above keeps the unsigned subtraction from wrapping.
    for (size_t i = address.size() - 3 + 1; i-- > 0;)
        if (address[i] == u'%' && IsHexDigit(address[i + 1]) && IsHexDigit(address[i + 2]))
            return address.substr(i, 3);
    return {};
}

} // namespace

HyperlinkTarget SplitHyperlinkTarget(const WideString &target)
{
    const size_t hash = target.find(u'#');
    if (hash == WideString::npos)
        return {target, {}};
    return {target.substr(0, hash), target.substr(hash + 1)};
}

HyperlinkCheck CheckHyperlinkTarget(const WideString &target,
                                    const std::function<bool(const WideString &)> &hasBookmark,
                                    HyperlinkCheckKind afterKind)
{
    using K = HyperlinkCheckKind;
    const HyperlinkTarget split = SplitHyperlinkTarget(target);
    // The blank check comes first, since the next one reads the first character.
    if (afterKind < K::Blank && target.empty())
        return {K::Blank, {}, {}};
    // Only a target that starts with "#" has its bookmark looked up; one behind an address is not
    // checked. Without a callback the bookmark counts as missing.
    if (afterKind < K::MissingBookmark && target.front() == u'#' &&
        !(hasBookmark && hasBookmark(split.Bookmark)))
        return {K::MissingBookmark, split.Bookmark, {}};
    if (afterKind < K::HashInFileName && HashInFileName(target))
        return {K::HashInFileName, split.Bookmark, split.Address};
    if (afterKind < K::HexEscape) {
        // Only the address is searched, so an escape in the bookmark raises no question.
        const WideString escape = HexEscapeIn(split.Address);
        if (!escape.empty())
            return {K::HexEscape, escape, {}};
    }
    return {};
}

WideString BuildHyperlinkFieldCode(const WideString &target, const WideString &screenTip)
{
    const HyperlinkTarget split = SplitHyperlinkTarget(target);
    return BuildHyperlinkCode(split.Address, split.Bookmark,
                              screenTip.empty() ? nullptr : &screenTip);
}

WideString DefaultHyperlinkText(const WideString &target)
{
    return !target.empty() && target.front() == u'#' ? target.substr(1) : target;
}
