/*
 * Writes the slot's name to stderr and flushes it before abort ends the process.
 */
#include "platform/ServiceSlot.h"

#include <cstdio>
#include <cstdlib>

void StopForMissingService(const char *slotName)
{
    std::fprintf(stderr, "Quillmar: the required service \"%s\" is used before it is installed\n",
                 slotName);
    std::fflush(stderr);
    std::abort();
}
