// Bookmarks and index entries read from RTF, and fields and bookmarks written to it: the
// cases of the reader and writer, names the loader makes valid, and hostile input.
#include "FontRegistryEnvironment.h"
#include "SaveTestSupport.h"

#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "files/DocumentDump.h"
#include "files/DocumentLoader.h"
#include "files/SavingDriver.h"
#include "files/rtf/RtfWriter.h"
#include "foundation/fonts/TFontManager.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

class RtfBookmarkTest : public SaveTest
{
protected:
    RtfBookmarkTest()
    {
        FontRegistryEnvironment::Ensure();
        RegisterRtfWriter();
    }
    ~RtfBookmarkTest() override { RegisterWriter(weRtf, nullptr); }

    std::unique_ptr<TDoc> Load(const std::string &rtf, bool *ok = nullptr)
    {
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.Init(reinterpret_cast<const uint8_t *>(rtf.data()),
                     static_cast<int32_t>(rtf.size()));
        const bool loaded = LoadDocument(*doc, options).Succeeded;
        if (ok)
            *ok = loaded;
        return doc;
    }
    static std::string Save(TDoc &doc, uint8_t flags = 0, const TTextRange *range = nullptr)
    {
        TMemory target;
        TDocSavingOptions options;
        options.Target = kSaveToMemory;
        options.TargetBuffer = &target;
        options.Range = range ? *range : MainTextRange(doc);
        options.Flags = static_cast<uint8_t>(flags | SaveFlagCopy | SaveFlagNoInformation);
        EXPECT_TRUE(SaveDocument(doc, options));
        return {reinterpret_cast<const char *>(target.Data()), static_cast<size_t>(target.Size())};
    }
    // The body after the header tables, font numbers written as \fN.
    static std::string Body(const std::string &rtf)
    {
        const std::string end = "\\listoverridetable}";
        const size_t at = rtf.find(end);
        const std::string body = at == std::string::npos ? rtf : rtf.substr(at + end.size());
        return std::regex_replace(body, std::regex("\\\\f[0-9]+"), "\\fN");
    }
    // The dump's lines from "fields" on: every field and bookmark with its range.
    static std::string Fields(const TDoc &doc)
    {
        const std::string dump = DumpDocumentModel(doc);
        return dump.substr(dump.find("fields "));
    }
    // A document whose one paragraph is before, a field of the type and code around
    // result, and after.
    static std::unique_ptr<TDoc> WithField(TFieldKind kind, uint8_t type, const char16_t *code,
                                           const std::u16string &result, uint8_t flags = 0)
    {
        auto doc = NewDocumentWithoutWindow();
        auto field = std::make_unique<TField>(kind, type);
        field->CodeText = code;
        field->Flags = flags;
        const auto handle = static_cast<uint32_t>(doc->AddField(std::move(field)));
        TPar &par = *doc->ParagraphAt(0);
        par.AppendCode(caFont, static_cast<uint32_t>(FontManager().GetFont(u"Arial", 1)));
        par.AppendText(u"a");
        par.AppendCode(icFieldBegin, handle);
        par.AppendText(result);
        par.AppendCode(icFieldEnd, handle);
        par.AppendText(u"b");
        par.AppendCode(icSpecialChar, scParMark);
        doc->SetStateFlag(sfFieldPositionsStale, true);
        return doc;
    }
};

TEST_F(RtfBookmarkTest, BookmarksAndIndexEntriesAreRead)
{
    struct Case
    {
        const char *rtf;
        const char *fields;
    };
    const Case cases[] = {
        {"{\\rtf1 {\\*\\bkmkstart a}x{\\*\\bkmkend a}y}",
         "fields 1\n  field 1 kind=1 type=0 0:0-0:1 \"a\"\nbookmarks 1\n  bookmark \"a\" "
         "0:0-0:1\n"},
        // A second start of the name, in any case, is ignored; so is its end.
        {"{\\rtf1 {\\*\\bkmkstart a}x{\\*\\bkmkend a}{\\*\\bkmkstart A}y{\\*\\bkmkend A}}",
         "fields 1\n  field 1 kind=1 type=0 0:0-0:1 \"a\"\nbookmarks 1\n  bookmark \"a\" "
         "0:0-0:1\n"},
        // An end after a paragraph mark ends the bookmark in the paragraph before.
        {"{\\rtf1 {\\*\\bkmkstart a}x\\par{\\*\\bkmkend a}y}",
         "fields 1\n  field 1 kind=1 type=0 0:0-0:1 \"a\"\nbookmarks 1\n  bookmark \"a\" "
         "0:0-0:1\n"},
        // ... unless the bookmark began there.
        {"{\\rtf1 x\\par{\\*\\bkmkstart e}{\\*\\bkmkend e}y}",
         "fields 1\n  field 1 kind=1 type=0 1:0-1:0 \"e\"\nbookmarks 1\n  bookmark \"e\" "
         "1:0-1:0\n"},
        // An end without a start does nothing; a start without end closes at the end.
        {"{\\rtf1 x{\\*\\bkmkend z}y}", "fields 0\nbookmarks 0\n"},
        {"{\\rtf1 {\\*\\bkmkstart o}xy}", "fields 1\n  field 1 kind=1 type=0 0:0-0:2 "
                                          "\"o\"\nbookmarks 1\n  bookmark \"o\" 0:0-0:2\n"},
        {"{\\rtf1 a{\\xe {\\v Apple\\:Red}{\\txe See fruit}\\bxe}b}",
         "fields 1\n  field 1 kind=0 type=4 0:1-0:1 \"XE \\\"Apple:Red\\\" \\\\t \\\"See "
         "fruit\\\" \\\\b\"\nbookmarks 0\n"},
        {"{\\rtf1 a{\\xe {\\v A \"q\"\\\\}{\\rxe rng}\\yxe yomi\\ixe}}",
         "fields 1\n  field 1 kind=0 type=4 0:1-0:1 \"XE \\\"A \\\\\\\"q\\\\\\\"\\\\\\\\\\\" \\\\r "
         "\\\"rng\\\" \\\\y \\\"yomi\\\" \\\\i\"\nbookmarks 0\n"},
        // An entry without main text makes nothing; table-of-contents entries are skipped.
        {"{\\rtf1 a{\\xe {\\txe only}}{\\tc x}b}", "fields 0\nbookmarks 0\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Fields(*Load(c.rtf)), c.fields) << c.rtf;
}

TEST_F(RtfBookmarkTest, LoadedNamesAreMadeValid)
{
    const auto doc = Load("{\\rtf1 {\\*\\bkmkstart 2nd part}x{\\*\\bkmkend 2nd part}}");
    EXPECT_NE(Fields(*doc).find("bookmark \"_nd_part\" 0:0-0:1"), std::string::npos);
}

TEST_F(RtfBookmarkTest, HostileBookmarksAndIndexEntriesLoadBounded)
{
    std::string sameName = "{\\rtf1 ";
    std::string endsOnly = "{\\rtf1 ";
    for (int i = 0; i < 100000; ++i) {
        sameName += "{\\*\\bkmkstart same}x{\\*\\bkmkend same}";
        endsOnly += "{\\*\\bkmkend nothing}";
    }
    sameName += "}";
    endsOnly += "x}";
    const auto doc = Load(sameName);
    EXPECT_NE(Fields(*doc).find("bookmarks 1\n"), std::string::npos);
    EXPECT_EQ(Fields(*Load(endsOnly)), "fields 0\nbookmarks 0\n");

    // An index entry left open at the end of the file ends there.
    bool ok = true;
    const auto open = Load("{\\rtf1 a{\\xe {\\v Open", &ok);
    EXPECT_EQ(DumpDocumentText(*open), "a\n");
}

TEST_F(RtfBookmarkTest, MarkersAreWrittenAsFieldsAndBookmarks)
{
    struct Case
    {
        TFieldKind kind;
        uint8_t type;
        const char16_t *code;
        const char16_t *result;
        uint8_t flags;
        const char *body; // the body's text from the "a" on
    };
    const Case cases[] = {
        {fkCode, 33, u"PAGE", u"1", 0,
         "a{{\\field{\\*\\fldinst{\\fN  PAGE }}{\\fldrslt{\\fN 1}}}}b"},
        // The symbol shows through its code; its result is not written.
        {fkCode, 57, u"SYMBOL 183 \\f \"Symbol\"", u"x", 0,
         "a{{\\field{\\*\\fldinst{\\fN  SYMBOL 183 \\\\f \"Symbol\" }}{\\fldrslt{\\fN}}}}b"},
        {fkBookmark, 0, u"x", u"mid", 0, "a{\\*\\bkmkstart x}mid{\\*\\bkmkend x}b"},
        {fkBookmark, 0, u"x", u"mid", kBookmarkHidden, "amidb"},
    };
    for (const Case &c : cases) {
        auto doc = WithField(c.kind, c.type, c.code, c.result, c.flags);
        const std::string body = Body(Save(*doc));
        const size_t at = body.find(std::string(c.body).substr(0, 2));
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(body.substr(at, body.find("\\par", at) - at), c.body);
    }
}

TEST_F(RtfBookmarkTest, OpenMarkersCloseAtTheRangeEndAndTextOnlyWritesText)
{
    auto doc = WithField(fkCode, 33, u"PAGE", u"12", 0);
    TTextRange part;
    MakeRange(0, 0, 0, 2, part); // "a" and the first digit
    const std::string body = Body(Save(*doc, 0, &part));
    // After the digit, the paragraph's end and then the field's four braces.
    EXPECT_NE(body.find("{\\fldrslt{\\fN 1"), std::string::npos) << body;
    const std::string compact = std::regex_replace(body, std::regex("\\s"), "");
    EXPECT_TRUE(compact.ends_with("1}}}}}")) << body;

    auto marked = WithField(fkBookmark, 0, u"x", u"mid", 0);
    const std::string text = Body(Save(*marked, SaveFlagTextOnly));
    EXPECT_EQ(text.find("bkmk"), std::string::npos);
    EXPECT_NE(text.find("amidb"), std::string::npos);
    auto field = WithField(fkCode, 33, u"PAGE", u"7", 0);
    const std::string plain = Body(Save(*field, SaveFlagTextOnly));
    EXPECT_EQ(plain.find("field"), std::string::npos);
    EXPECT_NE(plain.find("a7b"), std::string::npos);
}

TEST_F(RtfBookmarkTest, BookmarksSurviveWritingAndReadingAgain)
{
    const auto first =
        Load("{\\rtf1 {\\*\\bkmkstart one}ab{\\*\\bkmkstart two}c{\\*\\bkmkend "
             "one}\\par d{\\*\\bkmkend two}\\par {\\*\\bkmkstart e}{\\*\\bkmkend e}f}");
    const auto second = Load(Save(*first));
    EXPECT_EQ(Fields(*second), Fields(*first));
    // The first write gives the reader's own style sheet; from the second on, the same.
    const std::string twice = Save(*second);
    const auto third = Load(twice);
    EXPECT_EQ(Fields(*third), Fields(*first));
    EXPECT_EQ(Save(*third), twice);
}

// A file's hyperlinks, page field, symbol and bookmark, with their results, come back from
// each write, and a write of what was read back is the same bytes again.
TEST_F(RtfBookmarkTest, FieldsAndBookmarksOfAFileSurviveWriteReadWrite)
{
    std::ifstream in(QM_TEST_DATA_DIR "/fields-and-bookmark.rtf", std::ios::binary);
    const auto first = Load(std::string(std::istreambuf_iterator<char>(in), {}));
    const std::string fields = Fields(*first);
    for (const char *part :
         {"type=88 1:4-1:11 \"HYPERLINK \\\"http://example.org/a?b=1\\\" "
          "\\\\o \\\"A \\\\\\\"tip\\\\\\\"\\\"\"",
          "type=88 1:15-1:24 \"HYPERLINK \\\\l \\\"intro\\\"\"", "type=33 2:5-2:6 \"PAGE\"",
          "type=57 2:17-2:18 \"SYMBOL 183", "bookmark \"intro\" 0:0-0:6"})
        EXPECT_NE(fields.find(part), std::string::npos) << part << "\n" << fields;

    const std::string once = Save(*first);
    const auto second = Load(once);
    EXPECT_EQ(Fields(*second), fields);
    EXPECT_EQ(DumpDocumentText(*second), DumpDocumentText(*first));
    // The first write adds the reader's own style sheet; the body is the same from the
    // first write on, and the whole file from the second.
    const std::string twice = Save(*second);
    EXPECT_EQ(Body(twice), Body(once));
    const auto third = Load(twice);
    EXPECT_EQ(Fields(*third), fields);
    EXPECT_EQ(Save(*third), twice);
}

} // namespace
