/*
 * Builds property set streams and an association string table by hand, puts them into small DOC
 * files and checks the document properties after loading. Lpstr makes a string value, PropertySet
 * lays the values out behind an index of offsets, and the tests pass the streams on through
 * spec.streams. One test supplies both sources to see which wins, one damages offsets and lengths,
 * and one loads with the properties-only flag.
 */
#include "tests/wordformats/DocStoryFiles.h"

#include "files/LoadStateFlags.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

constexpr uint16_t kFcSttbfAssoc = 0x19A;
constexpr uint16_t kVtI2 = 2, kVtI4 = 3, kVtLpstr = 30;

using Property = std::tuple<uint32_t, uint16_t, std::string>; // id, type, value bytes

// The count takes in the closing null but not the padding: "Ann" gives count 4 and 4 bytes,
// "Title" count 6 and 8 bytes.
std::string Lpstr(const std::string &text)
{
    std::string bytes = text + '\0';
    bytes.resize((bytes.size() + 3) / 4 * 4, '\0');
    return Le32(static_cast<uint32_t>(text.size() + 1)) + bytes;
}

// A property set stream of one section holding the code page and the properties.
std::string PropertySet(uint16_t codePage, const std::vector<Property> &properties)
{
    std::vector<Property> all = {{1, kVtI2, Le16(codePage) + Le16(0)}};
    all.insert(all.end(), properties.begin(), properties.end());
    std::string values;
    std::string index;
    // Offsets count from the section's start: 8 bytes of size and count, then 8 bytes of index for
    // each property. With the code page and one more property, the first value lies at 24 and the
    // second at 32.
    const size_t head = 8 + 8 * all.size();
    for (const auto &[id, type, value] : all) {
        index += Le32(id) + Le32(static_cast<uint32_t>(head + values.size()));
        values += Le32(type) + value;
    }
    const std::string section = Le32(static_cast<uint32_t>(head + values.size())) +
                                Le32(static_cast<uint32_t>(all.size())) + index + values;
    std::string stream = Le16(0xFFFE) + Le16(0) + Le32(0) + std::string(16, '\0') + Le32(1);
    // The 28 bytes so far, the 16-byte format id and the offset itself end at 48, where the
    // section begins. The offset field therefore sits at byte 44.
    return stream + std::string(16, '\x11') + Le32(48) + section;
}

class DocDocumentInfoTest : public DocStoryTest
{
protected:
    std::unique_ptr<TDoc> LoadPropertiesOnly(const DocFileSpec &spec)
    {
        auto doc = NewDocumentWithoutWindow();
        // Set before LoadDocument, so that the load itself sees it.
        doc->SetStateFlag(sfPropertiesOnly, true);
        TDocOpeningOptions options;
        options.Format = dfDetect;
        const std::string path = WriteFile(BuildDocFile(spec));
        options.FileName = std::u16string(path.begin(), path.end());
        lastLoad = LoadDocument(*doc, options, questions);
        return doc;
    }
};

TEST_F(DocDocumentInfoTest, PropertySetsReplaceTheAssociationStrings)
{
    // Association strings (extended form): 2 title, 6 author.
    std::string assoc = Le16(0xFFFF) + Le16(7) + Le16(0);
    // Empty entries still take a zero length, which keeps the title at index 2 and the author at
    // 6.
    for (int i = 0; i < 7; ++i) {
        const std::u16string text = i == 2 ? u"Assoc title" : i == 6 ? u"Assoc author" : u"";
        assoc += Le16(static_cast<uint16_t>(text.size())) + Utf16Bytes(text);
    }
    const struct
    {
        const char *what;
        uint16_t codePage;
        std::string title, author;
        int32_t words;
    } cases[] = {
        {"code page 1252 is used", 1252, "Caf\xC3\xA9", "Ann", 42},
        {"UTF-8 is used", 65001,
         "\xC3\x9C"
         "ber",
         "Ann", 42},
        {"code page 932 is ignored", 932, "Assoc title", "Assoc author", 0},
    };
    for (const auto &c : cases) {
        // The UTF-8 literal is split because "b" and "e" would otherwise be read as further hex
        // digits of the escape.
        const std::string title = c.codePage == 65001 ? std::string("\xC3\x9C"
                                                                    "ber")
                                                      : std::string("Caf\xE9");
        DocFileSpec spec = OnePiece("x\r");
        spec.blocks = {Block97(kFcSttbfAssoc, assoc)};
        // Id 15 is the word count in the first stream but the company in the second. The revision
        // is stored as text and comes back as a number.
        spec.streams = {
            {u"\005SummaryInformation", PropertySet(c.codePage, {{2, kVtLpstr, Lpstr(title)},
                                                                 {4, kVtLpstr, Lpstr("Ann")},
                                                                 {9, kVtLpstr, Lpstr("12")},
                                                                 {15, kVtI4, Le32(42)}})},
            {u"\005DocumentSummaryInformation",
             PropertySet(c.codePage, {{15, kVtLpstr, Lpstr("Firm")}})}};
        bool ok = false;
        auto doc = Load(spec, &ok);
        ASSERT_TRUE(ok) << c.what;
        EXPECT_EQ(platform::WideToUtf8(doc->Properties.Title), c.title) << c.what;
        EXPECT_EQ(platform::WideToUtf8(doc->Properties.Author), c.author) << c.what;
        EXPECT_EQ(doc->Properties.Words, c.words) << c.what;
        // An ignored code page drops the whole set, numbers included: words stay 0, the revision 1
        // and the company empty.
        const bool used = c.codePage != 932;
        EXPECT_EQ(doc->Properties.Revision, used ? 12 : 1) << c.what;
        EXPECT_EQ(platform::WideToUtf8(doc->Properties.Company), used ? "Firm" : "") << c.what;
    }
}

TEST_F(DocDocumentInfoTest, DamagedPropertySetsAreSkipped)
{
    const std::string good = PropertySet(1252, {{2, kVtLpstr, Lpstr("Title")}});
    std::string pastStream = good;
    pastStream.replace(44, 4, Le32(0x7FFFFFF0)); // the section's offset
    // The stream ends with the title's 12 bytes, a 4-byte count and 8 bytes of padded text, so the
    // count starts 12 from the end.
    std::string longText = good;
    // The title's length claims more bytes than the section holds.
    longText.replace(longText.size() - 12, 4, Le32(0x10000000));
    // The third stream stops after its byte-order mark. A damaged set costs the title, not the
    // load.
    for (const std::string &stream : {pastStream, longText, std::string("\xFE\xFF")}) {
        DocFileSpec spec = OnePiece("x\r");
        spec.streams = {{u"\005SummaryInformation", stream}};
        bool ok = false;
        auto doc = Load(spec, &ok);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(doc->Properties.Title.empty());
    }
}

TEST_F(DocDocumentInfoTest, PropertiesOnlyLoadingReadsNoText)
{
    DocFileSpec spec = OnePiece("Body text\r");
    spec.streams = {{u"\005SummaryInformation", PropertySet(1252, {{2, kVtLpstr, Lpstr("Title")},
                                                                   {4, kVtLpstr, Lpstr("Ann")},
                                                                   {14, kVtI4, Le32(3)}})}};
    auto doc = LoadPropertiesOnly(spec);
    EXPECT_EQ(platform::WideToUtf8(doc->Properties.Title), "Title");
    EXPECT_EQ(platform::WideToUtf8(doc->Properties.Author), "Ann");
    EXPECT_EQ(doc->Properties.Pages, 3);
    EXPECT_EQ(DumpDocumentText(*doc).find("Body"), std::string::npos);
}

} // namespace
