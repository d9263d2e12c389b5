#pragma once
// Builds small Windows Write files for tests, page by page as the format lays them out:
// the header page, the text from byte 128, the character pages, the paragraph pages and
// the font table.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class WriteFileBuilder
{
public:
    // A run of text with its FPROP; none stands for bfprop 0xFFFF.
    struct Run
    {
        std::string text;
        std::optional<std::string> fprop;
    };

    void AddFont(const std::string &face) { fonts_.push_back(face); }
    // A paragraph of character runs; "\r\n" is added to the last run.
    void AddParagraph(std::vector<Run> runs, std::optional<std::string> papFprop = std::string())
    {
        runs.back().text += "\r\n";
        uint32_t end = TextEnd();
        for (Run &run : runs) {
            end += static_cast<uint32_t>(run.text.size());
            text_ += run.text;
            charRuns_.push_back({end, run.fprop});
        }
        paraRuns_.push_back({end, papFprop});
    }

    // The file; fcMacShift moves the recorded end of the text.
    std::string Build(int32_t fcMacShift = 0) const
    {
        std::string file(kPage, '\0');
        Put16(file, 0, 0xBE31);
        Put16(file, 4, 0xAB00);
        Put32(file, 14, TextEnd() + fcMacShift);
        file += text_;
        Pad(file);
        AppendPropertyPages(file, charRuns_);
        Put16(file, 18, Pages(file));
        AppendPropertyPages(file, paraRuns_);
        Put16(file, 28, Pages(file));
        if (!fonts_.empty())
            AppendFontTable(file);
        Put16(file, 96, Pages(file));
        return file;
    }

    static std::string Word(uint16_t value) { return {char(value & 0xFF), char(value >> 8)}; }
    // A PAP FPROP that sets byte offset to value (the bytes before it are 0).
    static std::string PapByte(size_t offset, uint8_t value)
    {
        std::string fprop(offset + 1, '\0');
        fprop[offset] = char(value);
        return fprop;
    }

private:
    static constexpr uint32_t kPage = 128;

    struct PropertyRun
    {
        uint32_t fcLim;
        std::optional<std::string> fprop;
    };

    uint32_t TextEnd() const { return kPage + static_cast<uint32_t>(text_.size()); }
    static uint16_t Pages(const std::string &file) { return uint16_t(file.size() / kPage); }
    static void Pad(std::string &file) { file.resize((file.size() + kPage - 1) / kPage * kPage); }
    static void Put16(std::string &file, size_t at, uint32_t value)
    {
        file[at] = char(value & 0xFF);
        file[at + 1] = char(value >> 8 & 0xFF);
    }
    static void Put32(std::string &file, size_t at, uint32_t value)
    {
        Put16(file, at, value & 0xFFFF);
        Put16(file, at + 2, value >> 16);
    }

    // FODs from byte 4 upwards, their FPROPs from byte 127 downwards; a page is full when
    // the two would meet.
    void AppendPropertyPages(std::string &file, const std::vector<PropertyRun> &runs) const
    {
        size_t i = 0;
        do {
            std::string page(kPage, '\0');
            Put32(page, 0, i == 0 ? kPage : runs[i - 1].fcLim);
            size_t fods = 0;
            size_t propsStart = kPage - 1;
            for (; i < runs.size(); ++i, ++fods) {
                const std::optional<std::string> &fprop = runs[i].fprop;
                const size_t propSize = fprop ? fprop->size() + 1 : 0;
                if (4 + (fods + 1) * 6 > propsStart - propSize)
                    break;
                uint32_t bfprop = 0xFFFF;
                if (fprop) {
                    propsStart -= propSize;
                    page[propsStart] = char(fprop->size());
                    page.replace(propsStart + 1, fprop->size(), *fprop);
                    bfprop = static_cast<uint32_t>(propsStart - 4);
                }
                Put32(page, 4 + fods * 6, runs[i].fcLim);
                Put16(page, 8 + fods * 6, bfprop);
            }
            page[kPage - 1] = char(fods);
            file += page;
        } while (i < runs.size());
    }

    void AppendFontTable(std::string &file) const
    {
        std::string table = Word(uint16_t(fonts_.size()));
        for (const std::string &face : fonts_)
            table += Word(uint16_t(face.size() + 2)) + '\0' + face + '\0';
        table += Word(0);
        file += table;
        Pad(file);
    }

    std::string text_;
    std::vector<PropertyRun> charRuns_;
    std::vector<PropertyRun> paraRuns_;
    std::vector<std::string> fonts_;
};
