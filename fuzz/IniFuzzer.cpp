// Any bytes read as an INI settings file, then every section and key the bytes name read
// through each typed read of the settings store.
#include "MemoryFile.h"

#include "foundation/settings/TIniFile.h"

#include <string_view>
#include <vector>

namespace {

struct Names
{
    std::vector<std::string_view> sections;
    std::vector<std::string_view> keys;
};

// What the lines look like they name; the reader decides what they are.
Names NamesIn(std::string_view text)
{
    Names names;
    for (size_t pos = 0; pos < text.size();) {
        const size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.size() > 2 && line.front() == '[')
            names.sections.push_back(line.substr(1, line.size() - 2));
        else if (const size_t equals = line.find('='); equals != std::string_view::npos)
            names.keys.push_back(line.substr(0, equals));
    }
    return names;
}

void ReadEveryWay(TIniFile &ini, std::string_view key)
{
    ini.ReadBool(key, false);
    ini.ReadInteger(key, 10, 500, 100);
    ini.ReadWideStr(key);
    ini.ReadHexBuffer(key);
    uint8_t record[8] = {};
    const uint8_t defaults[8] = {};
    ini.ReadHexRecord(key, record, defaults, sizeof record);
    uint8_t a = 0, b = 0, c = 0;
    ini.ReadPackedBytes(key, {&a, &b, &c}, 0, 0x5F5F0303, 0x4B4B0201);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const MemoryFile file(data, size);
    TIniFile ini(file.Path(), false);
    const Names names = NamesIn(std::string_view(reinterpret_cast<const char *>(data), size));
    for (std::string_view section : names.sections) {
        ini.SelectSection(section);
        for (std::string_view key : names.keys)
            ReadEveryWay(ini, key);
    }
    return 0;
}
