/*
 * Holds the one set of flags, created on first call.
 */
#include "sideboard/BoardPendingFlags.h"

TBoardPendingFlags &BoardPendingFlags()
{
    static TBoardPendingFlags flags;
    return flags;
}
