/*
 * Reads a text file of expected font metrics into one struct and hands each caller the same parsed
 * object. The first word of a line chooses the record kind, and that kind's branch reads the rest;
 * a line of another kind is skipped.
 */
#include "SerifMetricsFixture.h"

#include <fstream>
#include <sstream>

namespace {

SerifMetricsFixture Load()
{
    SerifMetricsFixture fixture;
    std::ifstream file(QM_TEST_DATA_DIR "/liberation-serif-metrics.txt");
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "field") {
            std::string name;
            int32_t value = 0;
            in >> name >> value;
            fixture.fields[name] = value;
        } else if (kind == "name") {
            int id = 0;
            in >> id >> std::ws;
            // The name is the rest of the line, so it may hold spaces.
            std::getline(in, fixture.names[id]);
        } else if (kind == "advance") {
            // Codes are hexadecimal and widths decimal, so the stream's base is switched between
            // the two.
            uint32_t code = 0;
            int32_t width = 0;
            in >> std::hex >> code >> std::dec >> width;
            fixture.advances.push_back({char32_t(code), width});
        } else if (kind == "kern") {
            uint32_t first = 0, second = 0;
            int32_t amount = 0;
            in >> std::hex >> first >> second >> std::dec >> amount;
            fixture.kerns.push_back({char16_t(first), char16_t(second), amount});
        }
    }
    return fixture;
}

} // namespace

const SerifMetricsFixture &LoadSerifMetricsFixture()
{
    // Parsed on the first call only.
    static const SerifMetricsFixture fixture = Load();
    return fixture;
}
