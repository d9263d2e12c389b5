#pragma once
// The values of Liberation Serif Regular that an independent font tool read from the
// font file (tests/data/liberation-serif-metrics.txt), in font units.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct SerifMetricsFixture
{
    struct Advance
    {
        char32_t code;
        int32_t width;
    };
    struct Kern
    {
        char16_t first;
        char16_t second;
        int32_t amount;
    };

    std::map<std::string, int32_t> fields; // "head.unitsPerEm" -> 2048
    std::map<int, std::string> names;      // name id -> US English Windows name
    std::vector<Advance> advances;
    std::vector<Kern> kerns;
};

const SerifMetricsFixture &LoadSerifMetricsFixture();
