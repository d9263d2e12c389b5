/*
 * Both comparisons reduce the library's result to its sign, so a difference of 32 comes back as 1
 * and one of -7 as -1.
 */
#include "platform/StringCompare.h"

#include <QStringView>

namespace platform {

namespace {

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

int CompareOrdinal(std::u16string_view a, std::u16string_view b)
{
    return Sign(a.compare(b));
}

int CompareIgnoreCase(std::u16string_view a, std::u16string_view b)
{
    return Sign(QStringView(a.data(), a.size())
                    .compare(QStringView(b.data(), b.size()), Qt::CaseInsensitive));
}

} // namespace platform
