/*
 * Gives every caller the same ZipHandOffs, built on the first call.
 */
#include "foundation/ZipHandOffs.h"

ZipHandOffs &GetZipHandOffs()
{
    static ZipHandOffs handOffs;
    return handOffs;
}
