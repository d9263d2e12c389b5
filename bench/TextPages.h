#pragma once
// The size of a loaded document in pages of prose, about 3,000 characters each: the reading
// benchmarks report it beside their figures.
#include "document/TDoc.h"

#include <cstdint>

constexpr double kCharactersPerPage = 3000;

inline double TextPages(const TDoc &doc)
{
    int64_t characters = 0;
    for (int32_t i = 0; i < doc.MainCount(); ++i)
        characters += doc.ParagraphAt(i)->Length();
    return static_cast<double>(characters) / kCharactersPerPage;
}
