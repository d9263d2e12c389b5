// File names as words: the run of non-blank characters around a position, stripped of the
// punctuation and quotes around it, when it names a file.
#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/words/WordUnits.h"
#include "foundation/Urls.h"
#include "foundation/settings/AutocorrectFileExtensions.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/CharClasses.h"

namespace {

// Slash, backslash, underscore and tilde are not in these ranges, so a path keeps them at its
// ends.
bool IsStrippedPunctuation(char16_t ch)
{
    return (ch >= 0x21 && ch <= 0x2E) || (ch >= 0x3A && ch <= 0x40) || ch == 0x5B || ch == 0x5D ||
           ch == 0x5E || ch == 0x60 || (ch >= 0x7B && ch <= 0x7D) || IsQuoteMark(ch);
}

bool IsNameChar(char16_t ch)
{
    return ch >= 32 && !IsInCharClass(ccSpaces, ch);
}

} // namespace

// Widens from pos over non-blank characters, then strips both ends: in "(notes.txt)," the run 0 to
// 12 shrinks to 1 to 10, so offset 3 gives start 1 and length 9. Offset 0, on the stripped
// bracket, gives length 0.
TTextRun WordUnits::GetFileNameTokenAt(const TTextPos &pos)
{
    const TTextRun none{pos.Par, pos.Offset, 0};
    TPar &par = *doc_.ParagraphAt(pos.Par);
    ScopedPlainText plain(par);
    const std::u16string_view text(plain.Text(), static_cast<size_t>(par.Length()));
    const auto last = static_cast<int32_t>(text.size()) - 1; // the paragraph mark
    // Clamped to the paragraph mark, which the loops leave out of the run; an empty text gives 0.
    int32_t start = std::min(pos.Offset, std::max(last, 0)), end = start;
    while (start > 0 && IsNameChar(text[start - 1]))
        --start;
    while (end < last && IsNameChar(text[end]))
        ++end;
    while (end > start && IsStrippedPunctuation(text[end - 1]))
        --end;
    while (start < end && IsStrippedPunctuation(text[start]))
        ++start;
    if (pos.Offset < start || pos.Offset >= end ||
        !LooksLikeFileName(WideString(text.substr(start, end - start)),
                           FileExtensionsOf(GetOptionsHolder().Autocorrect)))
        return none;
    return {pos.Par, start, end - start};
}

// A link wins over a file name; length 0 means neither was found.
TTextRun WordUnits::GetLinkOrFileNameAt(const TTextPos &pos)
{
    const TTextRun link = GetLinkTokenAt(pos);
    return link.Length > 0 ? link : GetFileNameTokenAt(pos);
}
