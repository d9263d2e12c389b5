/*
 * Gives the order by which the writer both turns away duplicate names and sorts siblings: "Z"
 * comes before "aa", and "Data" equals "DATA".
 */
#include "platform/compoundfile/CompoundFileNames.h"

#include <QChar>

namespace platform {

int CompareCompoundNames(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < a.size(); ++i) {
        const char16_t x = QChar::toUpper(a[i]);
        const char16_t y = QChar::toUpper(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace platform
