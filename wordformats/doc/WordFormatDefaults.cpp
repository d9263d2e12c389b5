#include "wordformats/doc/WordFormatDefaults.h"

namespace {

TWordSection &Section()
{
    static TWordSection section{};
    return section;
}

TWordCharExtras &CharExtras()
{
    static TWordCharExtras extras{};
    return extras;
}

} // namespace

const TWordSection &WordDefaultSection()
{
    return Section();
}

const TWordCharExtras &WordDefaultCharExtras()
{
    return CharExtras();
}

void InitWordFormatDefaults()
{
    // Orientation, page, margins, header and footer distances, title page, Word 6 header
    // bits, columns, break code, even columns, column spacing, line between, page number
    // format, first page number, restart; footnote and endnote settings unset; endnotes
    // in the section; line numbering.
    Section() = {1,          12240,      15840,      1800,       1800,       1440,       1440,
                 720,        720,        0,          0,          0,          2,          1,
                 720,        0,          0,          1,          0,          kWordUnset, kWordUnset,
                 kWordUnset, kWordUnset, kWordUnset, kWordUnset, kWordUnset, 1,          0,
                 0,          0,          0};
    CharExtras() = {0, 0, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0};
}
