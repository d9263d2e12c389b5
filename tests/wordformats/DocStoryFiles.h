#pragma once
// DOC files whose text holds several stories, with the blocks that divide them: section
// descriptors, note and header PLCs, bookmarks, field tables and the DOP.
#include "tests/wordformats/DocTestFiles.h"

#include <initializer_list>
#include <string>
#include <vector>

class DocStoryTest : public DocFileTest
{
public:
    // FIB fields of Word 97 (Word 6 in brackets).
    static constexpr uint16_t kFcPlcffndRef = 0xAA, kFcPlcffndTxt = 0xB2, kFcPlcfHdd = 0xF2,
                              kFcPlcfendRef = 0x20A, kFcPlcfendTxt = 0x212, kFcPlcfFldMom = 0x11A,
                              kFcPlcfFldHdr = 0x122, kFcSttbfBkmk = 0x142, kFcPlcfBkf = 0x14A,
                              kFcPlcfBkl = 0x152, kFcDop = 0x192;
    static constexpr uint16_t kWord6FcPlcfHdd = 0xB0, kWord6FcDop = 0x150;

    struct StoryTexts
    {
        std::string main;
        std::string footnotes;
        std::string headers;
        std::string endnotes;
    };

    // One 8-bit piece holding the stories one after another, with their lengths.
    static DocFileSpec Stories(const StoryTexts &texts, bool word97 = true)
    {
        DocFileSpec spec =
            OnePiece(texts.main + texts.footnotes + texts.headers + texts.endnotes, word97);
        spec.ccpText = static_cast<int32_t>(texts.main.size());
        const auto length = [](const std::string &text) {
            return static_cast<uint32_t>(text.size());
        };
        spec.fibValues = {{word97 ? 0x50 : 0x38, length(texts.footnotes)},
                          {word97 ? 0x54 : 0x3C, length(texts.headers)},
                          {word97 ? 0x60 : 0x48, length(texts.endnotes)}};
        return spec;
    }

    // A PLC: the CPs, then the data of each entry but the last CP's.
    static std::string Plc(std::initializer_list<int32_t> cps,
                           const std::vector<std::string> &data = {})
    {
        std::string plc;
        for (int32_t cp : cps)
            plc += Le32(static_cast<uint32_t>(cp));
        for (const std::string &entry : data)
            plc += entry;
        return plc;
    }

    // Character runs over the whole text, special (fSpec) or with other SPRMs at the
    // given characters.
    static std::vector<DocRunSpec>
    CharRuns(uint32_t length, const std::vector<std::pair<uint32_t, std::string>> &marked)
    {
        std::vector<DocRunSpec> runs;
        uint32_t at = 0;
        for (const auto &[position, sprms] : marked) {
            if (position > at)
                runs.push_back({at, position, {}, 0});
            runs.push_back({position, position + 1, sprms, 0});
            at = position + 1;
        }
        if (at < length)
            runs.push_back({at, length, {}, 0});
        return runs;
    }

    static std::string Special() { return Sprm(0x0855, Byte(1)); }
    static std::string Deleted() { return Sprm(0x0800, Byte(1)); }

    static DocBlockSpec Block97(uint16_t fc, std::string bytes)
    {
        return {fc, 0, std::move(bytes)};
    }
};
