// "qmrtool convert" to and from plain text: RTF and Write files become text in the
// document's encoding, and a text file converted to text keeps its encoding and line ends.
#include "tools/qmrtool/ConvertCommand.h"
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"
#include "WriteFileBuilder.h"

#include <filesystem>

namespace {

using namespace std::string_literals;

class ConvertCommandTest : public LoadTest
{
protected:
    void SetUp() override { FontRegistryEnvironment::Ensure(); }
    // Clears the RTF and plain text writers, whose registration outlives the fixture and would
    // otherwise carry over into later tests.
    ~ConvertCommandTest() override
    {
        RegisterWriter(weRtf, nullptr);
        RegisterWriter(wePlainText, nullptr);
        std::filesystem::remove(out_);
    }

    // Runs one conversion through files: the output path is the input path plus the extension,
    // which selects the target format. The result is read in binary, so byte-order marks and line
    // ends can be compared exactly.
    std::string Convert(const std::string &bytes, const char *extension)
    {
        const std::string in = WriteFile(bytes);
        out_ = in + extension;
        EXPECT_EQ(ConvertCommand(in.c_str(), out_.c_str()), 0);
        std::ifstream file(out_, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::string out_;
};

TEST_F(ConvertCommandTest, TextIsReadAndWritten)
{
    WriteFileBuilder write;
    write.AddParagraph({{"caf\xE9", std::nullopt}});
    write.AddParagraph({{"b", std::nullopt}});
    const struct
    {
        const char *name;
        // A std::string because the UTF-16 case contains zero bytes, at which a C string would
        // end.
        std::string in;
        const char *extension;
        std::string out;
    } cases[] = {
        {"RTF to text", "{\\rtf1 caf\\'e9\\par b}", ".txt",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9\r\nb"},
        {"UTF-16 text to text", "\xFF\xFEh\0\n\0i\0"s, ".txt", "\xFF\xFEh\0\n\0i\0"s},
        {"code page text to text", "caf\xE9\rcr\xE8me", ".txt", "caf\xE9\rcr\xE8me"},
        {"Write to text", write.Build(), ".txt",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9\r\nb"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Convert(c.in, c.extension), c.out) << c.name;
    // The opposite direction: UTF-8 without a byte-order mark is recognised, and its two bytes C3
    // A9 become the single escape \'e9. Only that part is searched for, not the whole RTF output.
    EXPECT_NE(Convert("caf\xC3\xA9", ".rtf").find("caf\\'e9"), std::string::npos);
}

} // namespace
