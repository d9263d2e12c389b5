/*
 * Writes fields, check boxes, symbols, bookmarks and document settings into small DOC files, loads
 * them and looks for the expected parts in the model dump or the document. In the text, 0x13 opens
 * a field, 0x14 parts its code from its result and 0x15 closes it. The tests fill a DocFileSpec
 * with text, character runs or table blocks, call Load, require ok and then compare. Ranges in the
 * dump read paragraph:character, and field marks take no place in them.
 */
#include "tests/wordformats/DocStoryFiles.h"

#include "document/TDoc.h"

#include <gtest/gtest.h>

namespace {

using DocFieldsTest = DocStoryTest;

// In the hyperlink row "a" is character 0 and "link" fills 1 to 4, so the range is 0:1-0:5, its
// end one past the last character. The nested PAGE field leaves two spaces in the outer code where
// it stood.
TEST_F(DocFieldsTest, FieldMarksBuildFieldsFromTheirCodes)
{
    const struct
    {
        const char *what;
        std::u16string text;
        std::string firstPar;
        // Some rows end in a space, so that 0:1-0:1 cannot match a longer number such as 0:1-0:12.
        std::string field; // the field line of the dump, or "" for none
    } cases[] = {
        {"a hyperlink keeps its result; its code is not text",
         u"a\x13 HYPERLINK \"http://x.example/\" \x14link\x15"
         "b",
         "{size=20}a{field 1}link{fieldend 1}b",
         "kind=0 type=88 0:1-0:5 \"HYPERLINK \\\"http://x.example/\\\"\""},
        {"an unknown code keeps its result as plain text",
         u"a\x13 NOSUCHFIELD 1 \x14res\x15"
         "b",
         "{size=20}aresb", ""},
        {"a field without separator gets a space as its result",
         u"a\x13 PAGE \x15"
         "b",
         "{size=20}a{field 1} {fieldend 1}b", "type=33 0:1-0:2 \"PAGE\""},
        {"an empty result stays empty",
         u"a\x13 PAGE \x14\x15"
         "b",
         "{size=20}a{field 1}{fieldend 1}b", "type=33 0:1-0:1 "},
        {"a field in another field's code goes with its result",
         u"\x13 IF \x13 PAGE \x14"
         "1\x15 = 1 \"yes\" \x14yes\x15!",
         "{field 1}{size=20}yes{fieldend 1}!", "kind=0 type=7 0:0-0:3 \"IF  = 1 \\\"yes\\\"\""},
        {"a field ending at a paragraph start ends in the paragraph before",
         u"\x13 PAGE \x14"
         "1\r\x15"
         "x",
         "{field 1}{size=20}1{fieldend 1}{par}", "type=33 0:0-0:1 "},
    };
    for (const auto &c : cases) {
        DocFileSpec spec;
        spec.pieces = {{Utf16Bytes(c.text), true, 0, {}}};
        bool ok = false;
        auto doc = Load(spec, &ok);
        ASSERT_TRUE(ok) << c.what;
        const std::string dump = DumpDocumentModel(*doc);
        EXPECT_EQ(FirstPar(*doc), c.firstPar) << c.what;
        if (c.field.empty())
            EXPECT_NE(dump.find("fields 0\n"), std::string::npos) << c.what << "\n" << dump;
        else
            EXPECT_NE(dump.find(c.field), std::string::npos) << c.what << "\n" << dump;
    }
}

// The data block that a check box's begin character points at: the block's length and
// header, then the form-field data with its own state and its default.
std::string CheckBoxData(int own, int byDefault)
{
    // The box's own state starts at bit 2, above a fixed 1: a state of 25 gives 1 | 100 = 101. The
    // name carries its length, 6, and a closing zero, and the default follows it.
    std::string data = Le32(0xFFFFFFFF) + Le16(static_cast<uint16_t>(1 | own << 2)) + Le16(0) +
                       Le16(20) + Le16(6) + Utf16Bytes(u"Check1") + Le16(0) +
                       Le16(static_cast<uint16_t>(byDefault));
    for (int text = 0; text < 5; ++text) // format, help, status, entry and exit texts
        data += Le16(0) + Le16(0);
    // The length covers header and data, 68 + 48 = 116. The header's first 6 bytes are that length
    // and its own size.
    constexpr size_t kHeaderSize = 68;
    return Le32(static_cast<uint32_t>(kHeaderSize + data.size())) + Le16(kHeaderSize) +
           std::string(kHeaderSize - 6, '\0') + data;
}

// A check box has no result in the file; it shows a ballot box, crossed when checked.
TEST_F(DocFieldsTest, CheckBoxesShowTheirState)
{
    // An own state of 25 leaves the choice to the default; 0 and 1 override it.
    constexpr int kUseDefault = 25;
    const struct
    {
        const char *what;
        int own;
        int byDefault;
        char16_t shown;
    } cases[] = {
        {"checked by default", kUseDefault, 1, u'\u2612'},
        {"unchecked by default", kUseDefault, 0, u'\u2610'},
        {"its own state over the default", 0, 1, u'\u2610'},
        {"checked itself", 1, 0, u'\u2612'},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DocFileSpec spec;
        spec.pieces = {{Utf16Bytes(u"a\x13 FORMCHECKBOX \x15"
                                   "b"),
                        true,
                        0,
                        {}}};
        // This run counts bytes: at two per UTF-16 character, the begin mark, character 1, covers
        // 2 to 4. The value 0 is the block's place in spec.data.
        spec.charRuns = {{2, 4, Sprm(0x6A03, Le32(0))}}; // the begin character's data
        spec.data = CheckBoxData(c.own, c.byDefault);
        bool ok = false;
        auto doc = Load(spec, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(doc->ParagraphAt(0)->CharAt(1), c.shown);
        EXPECT_NE(DumpDocumentModel(*doc).find("type=71"), std::string::npos);
    }
}

// Ten thousand fields open inside one another, and just the innermost has a separator and a
// result. The load must succeed and keep the text after the last end mark; what becomes of the
// fields is left unchecked.
TEST_F(DocFieldsTest, DeepNestingIsBounded)
{
    std::u16string text;
    for (int i = 0; i < 10000; ++i)
        text += u"\x13";
    text += u" PAGE \x14"
            "1";
    for (int i = 0; i < 10000; ++i)
        text += u"\x15";
    text += u"end";
    DocFileSpec spec;
    spec.pieces = {{Utf16Bytes(text), true, 0, {}}};
    bool ok = false;
    auto doc = Load(spec, &ok);
    ASSERT_TRUE(ok);
    EXPECT_NE(FirstPar(*doc).find("end"), std::string::npos);
}

TEST_F(DocFieldsTest, SymbolsShowTheirCharacterInTheirFont)
{
    // A SYMBOL field without result, and a special character with a symbol value
    // (sprmCSymbol: font 1, character 0xF041).
    const std::string text = "a\x13 SYMBOL 65 \\f \"Wingdings\" \x15"
                             "b(c";
    DocFileSpec spec = OnePiece(text);
    spec.fonts = {{"Arial", 0, {}}, {"Wingdings", 2, {}}};
    // The parenthesis only holds the place: its run makes it special, and the symbol value shows
    // character 0xF041 of the font at index 1, Wingdings, instead.
    const auto paren = static_cast<uint32_t>(text.find('('));
    spec.charRuns = CharRuns(static_cast<uint32_t>(text.size()),
                             {{paren, Special() + Sprm(0x6A09, Le16(1) + Le16(0xF041))}});
    bool ok = false;
    auto doc = Load(spec, &ok);
    ASSERT_TRUE(ok);
    const std::string dump = DumpDocumentModel(*doc);
    EXPECT_NE(dump.find("type=57 0:1-0:2 \"SYMBOL 65 \\\\f \\\"Wingdings\\\"\""), std::string::npos)
        << dump;
    // 0xF041 is 61505 in the code made for the symbol, and EF 81 81 in the UTF-8 text looked for
    // below. The dump doubles backslashes.
    EXPECT_NE(dump.find("type=57 0:3-0:4 \"SYMBOL 61505 \\\\f \\\"Wingdings\\\" \\\\u\""),
              std::string::npos)
        << dump;
    EXPECT_NE(FirstPar(*doc).find("a{field 1}{font=\"Wingdings\"}A{fieldend 1}{font=0}b"),
              std::string::npos)
        << FirstPar(*doc);
    EXPECT_NE(FirstPar(*doc).find("{field 2}{font=\"Wingdings\"}\xEF\x81\x81{fieldend 2}"),
              std::string::npos)
        << FirstPar(*doc);
}

// Bookmark tables: names in the extended (UTF-16) form, starts with their end indexes,
// ends.
std::string BookmarkNames(const std::vector<std::u16string> &names)
{
    std::string table = Le16(0xFFFF) + Le16(static_cast<uint16_t>(names.size())) + Le16(0);
    for (const std::u16string &name : names)
        table += Le16(static_cast<uint16_t>(name.size())) + Utf16Bytes(name);
    return table;
}

TEST_F(DocFieldsTest, BookmarksTakeTheirPlaces)
{
    const struct
    {
        const char *what;
        std::string headers;
        // Character positions: "ab", its mark, "cd" and its mark take 0 to 5. An end of 3 is
        // therefore the second paragraph's start and moves back to 0:2, while an end of 7 lies
        // past the main text.
        int32_t start, end;
        std::vector<std::string> expected;
    } cases[] = {
        {"inside a paragraph", "", 1, 2, {"bookmark \"Mark\" 0:1-0:2"}},
        {"ending at a paragraph start ends before the mark",
         "",
         0,
         3,
         {"bookmark \"Mark\" 0:0-0:2"}},
        {"in a header: dropped", "Head\r\r", 5, 7, {"bookmarks 0\n", "\"Head\""}},
    };
    for (const auto &c : cases) {
        DocFileSpec spec = Stories({"ab\rcd\r", "", c.headers, ""});
        // A position table holds one position more than it has entries; 99 is that closing one.
        spec.blocks = {Block97(kFcSttbfBkmk, BookmarkNames({u"Mark"})),
                       Block97(kFcPlcfBkf, Plc({c.start, 99}, {Le16(0) + Le16(0)})),
                       Block97(kFcPlcfBkl, Plc({c.end, 99}))};
        // Thirteen positions bound twelve stories, and just the tenth holds text, from 0 to 5:
        // "Head" and its mark.
        if (!c.headers.empty())
            spec.blocks.push_back(
                Block97(kFcPlcfHdd, Plc({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 5})));
        bool ok = false;
        auto doc = Load(spec, &ok);
        ASSERT_TRUE(ok) << c.what;
        const std::string dump = DumpDocumentModel(*doc);
        for (const std::string &part : c.expected)
            EXPECT_NE(dump.find(part), std::string::npos) << c.what << ": " << part << "\n" << dump;
    }
}

TEST_F(DocFieldsTest, DocumentSettingsComeFromTheDop)
{
    const auto dop = [](std::initializer_list<std::pair<size_t, std::string>> values) {
        std::string block(500, '\0');
        for (const auto &[at, bytes] : values)
            block.replace(at, bytes.size(), bytes);
        return block;
    };
    const struct
    {
        const char *what;
        std::string dop;
        // The zoom is stored from bit 3 up, hence 150 << 3 = 1200 in the block. The first row
        // leaves the tab width at 0 there and expects 720.
        int32_t zoom, tab, pages;
        bool facing;
    } cases[] = {
        {"a zoom of 5 % loads as 100 %", dop({{82, Le16(5 << 3)}}), 100, 720, 0, false},
        {"zoom, tab width, page count, facing pages",
         dop({{0, Byte(1)}, {10, Le16(360)}, {46, Le16(12)}, {82, Le16(150 << 3)}}), 150, 360, 12,
         true},
    };
    for (const auto &c : cases) {
        DocFileSpec spec = OnePiece("x\r");
        spec.blocks = {Block97(kFcDop, c.dop)};
        bool ok = false;
        auto doc = Load(spec, &ok);
        ASSERT_TRUE(ok) << c.what;
        EXPECT_EQ(doc->Zoom(), c.zoom) << c.what;
        EXPECT_EQ(doc->DefaultTabWidth, c.tab) << c.what;
        EXPECT_EQ(doc->Properties.Pages, c.pages) << c.what;
        EXPECT_EQ(doc->Sections().front()->PageSetup.DifferentOddEven, c.facing) << c.what;
    }
}

} // namespace
