/*
 * Keeps the shared hand-offs in a function-local static, built on the first call.
 */
#include "foundation/archives/ZipHandOffs.h"

ZipHandOffs &GetZipHandOffs()
{
    static ZipHandOffs handOffs;
    return handOffs;
}
