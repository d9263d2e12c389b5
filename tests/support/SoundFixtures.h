#pragma once
// Builds the sound files tests play: RIFF WAVE files of a few bytes and sound schemes
// (data packs of SOUND elements, each an EVENT name and a zlib-compressed WAVE).
#include "foundation/archives/ZlibBlocks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sound_fixtures {

inline std::string Le(uint32_t v, int bytes = 4)
{
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s.push_back(static_cast<char>(v >> (8 * i)));
    return s;
}

// A chunk with its header and, after an odd size, its pad byte.
inline std::string Chunk(const std::string &id, const std::string &body)
{
    return id + Le(static_cast<uint32_t>(body.size())) + body + std::string(body.size() % 2, '\0');
}

// A PCM "fmt " body of formatBytes bytes (16, 18, 40, ...).
inline std::string PcmFormat(uint16_t bits, uint32_t rate = 8000, uint16_t channels = 1,
                             size_t formatBytes = 16, uint16_t tag = 1)
{
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    std::string body =
        Le(tag, 2) + Le(channels, 2) + Le(rate) + Le(rate * align) + Le(align, 2) + Le(bits, 2);
    body.resize(formatBytes, '\0');
    return body;
}

inline std::string Riff(const std::string &chunks)
{
    return "RIFF" + Le(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// An 8-bit mono wave at 8000 bytes a second.
inline std::string Wave(const std::string &data, uint16_t bits = 8)
{
    return Riff(Chunk("fmt ", PcmFormat(bits)) + Chunk("data", data));
}

inline std::string PackElement(const std::string &name, const std::string &data, uint8_t kind = 1)
{
    return Le(static_cast<uint32_t>(2 + name.size() + data.size())) + char(kind) +
           char(name.size()) + name + data;
}

inline std::string SoundElement(const std::string &name, const std::optional<std::string> &wave)
{
    std::string body = PackElement("EVENT", name);
    if (wave)
        body += PackElement("WAVE", DeflateBlock(*wave), 2);
    return PackElement("SOUND", body, 3);
}

constexpr uint32_t kSchemeId = 0xAFE54C04;

// A scheme of (name, wave) sounds, a sound without wave when the wave is missing.
inline std::string
Scheme(const std::vector<std::pair<std::string, std::optional<std::string>>> &sounds)
{
    std::string file = Le(kSchemeId);
    for (const auto &[name, wave] : sounds)
        file += SoundElement(name, wave);
    return file;
}

// A wave whose bytes tell which sample it is: n bytes of the value tag.
inline std::string TaggedWave(char tag, size_t n = 16)
{
    return Wave(std::string(n, tag));
}

} // namespace sound_fixtures
