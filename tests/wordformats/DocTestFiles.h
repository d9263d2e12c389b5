#pragma once
// Loading DOC files that DocFileBuilder lays out, for the tests of the reader's
// formatting, styles, lists and tables: runs that cover the whole text, and SPRMs of
// both versions.
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/LoadTestSupport.h"
#include "tests/wordformats/DocFileBuilder.h"

#include "wordformats/WordFormatReaders.h"
#include "wordformats/doc/WordFormatDefaults.h"

#include <string>

class DocFileTest : public LoadTest
{
protected:
    DocFileTest()
    {
        FontRegistryEnvironment::Ensure();
        InitWordFormatDefaults();
        RegisterWordFormatReaders();
    }
    ~DocFileTest() override { UnregisterWordFormatReaders(); }

    // The file loaded with format detection; ok tells whether it loaded.
    std::unique_ptr<TDoc> Load(const DocFileSpec &spec, bool *ok = nullptr)
    {
        TDocOpeningOptions options;
        options.Format = dfDetect;
        return LoadFile(WriteFile(BuildDocFile(spec)), options, ok);
    }

    // A file of one 8-bit piece.
    static DocFileSpec OnePiece(const std::string &text, bool word97 = true)
    {
        DocFileSpec spec;
        spec.word97 = word97;
        spec.pieces = {{text, false, 0, {}}};
        return spec;
    }

    // Runs over [0, length): the one given and plain runs around it.
    static std::vector<DocRunSpec> Around(uint32_t length, DocRunSpec run)
    {
        std::vector<DocRunSpec> runs;
        if (run.first > 0)
            runs.push_back({0, run.first, {}, run.style});
        runs.push_back(run);
        if (run.limit < length)
            runs.push_back({run.limit, length, {}, run.style});
        return runs;
    }

    // A SPRM whose operand starts with its byte count.
    static std::string Var(uint16_t code, const std::string &data, bool word97 = true)
    {
        return Sprm(code, std::string(1, static_cast<char>(data.size())) + data, word97);
    }

    // A table definition SPRM: a 16-bit count, one more than the bytes that follow it.
    static std::string DefTable(uint16_t code, const std::string &data, bool word97 = true)
    {
        return Sprm(code, Le16(static_cast<uint16_t>(data.size() + 1)) + data, word97);
    }

    // Normal at the model's default size, so that text without formatting has no codes.
    static DocStyleSpec NormalStyle(bool word97 = true)
    {
        return {0, 1, 4095, 0, u"Normal", {}, Sprm(word97 ? 0x4A43 : 99, Le16(24), word97)};
    }
};
