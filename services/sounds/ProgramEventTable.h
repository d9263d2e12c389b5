#pragma once
// The program events by name: the 108 names by which sound schemes refer to events,
// sorted bytewise, and the display texts of the events the Sounds dialog lists (EVENTS,
// which a language pack may replace).
#include "platform/StringTypes.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

struct TEventName
{
    int32_t id;
    const char *name;
};

std::span<const TEventName> EventNameTable();
// The id of a name (case-sensitive); -1 when the table has none.
int32_t FindEventByName(std::string_view name);

// Every event with a display text, in id order, as (text, id).
std::vector<std::pair<AnsiString, int32_t>> EventDisplayTexts();
