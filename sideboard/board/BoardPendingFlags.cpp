/*
 * Holds the single program-wide set of flags, created on the first call with its flags down.
 */
#include "sideboard/board/BoardPendingFlags.h"

TBoardPendingFlags &BoardPendingFlags()
{
    static TBoardPendingFlags flags;
    return flags;
}
