/*
 * Holds the one set of search settings that all callers share.
 */
#include "sideboard/SearchSettings.h"

TSearchSettings &SearchSettings()
{
    static TSearchSettings settings;
    return settings;
}
