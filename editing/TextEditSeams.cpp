/*
 * Holds a pointer to the installed TextEditSeams without owning it, and hands out a default object
 * while the pointer is null.
 */
#include "editing/TextEditSeams.h"

namespace {

TextEditSeams *&Installed()
{
    static TextEditSeams *seams = nullptr;
    return seams;
}

} // namespace

void SetTextEditSeams(TextEditSeams *seams)
{
    Installed() = seams;
}

TextEditSeams &GetTextEditSeams()
{
    static TextEditSeams none;
    TextEditSeams *seams = Installed();
    return seams ? *seams : none;
}
