/*
 * Holds the one settings object that callers share by reference, created on first use.
 */
#include "sideboard/find/SearchSettings.h"

TSearchSettings &SearchSettings()
{
    static TSearchSettings settings;
    return settings;
}
