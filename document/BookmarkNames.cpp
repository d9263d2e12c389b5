/*
 * Tidies bookmark names in place and recognises the reserved one.
 */
#include "document/BookmarkNames.h"

#include "foundation/text/CharClasses.h"
#include "platform/StringCompare.h"

bool MakeValidBookmarkName(WideString &name)
{
    bool changed = false;
    for (size_t i = name.size(); i-- > 0;) {
        const char16_t c = name[i];
        // A digit counts only at index 0: "1a" becomes "_a", while "a1" stays as it is.
        const bool leadingDigit = i == 0 && c >= u'0' && c <= u'9';
        if (c != u'_' && (IsWordSeparator(c) || IsQuoteMark(c) || leadingDigit)) {
            name[i] = u'_';
            changed = true;
        }
    }
    return changed;
}

bool IsReservedBookmarkName(std::u16string_view name)
{
    return platform::EqualIgnoreCase(name, kPictureBulletsBookmark);
}
