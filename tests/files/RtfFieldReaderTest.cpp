// Fields read from RTF: the instruction makes the field, the result is its text, and an
// empty result gets a stand-in or drops the field.
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"

#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "files/LoadedFields.h"
#include "platform/Unicode.h"

#include <string>
#include <vector>

namespace {

class RtfFieldReaderTest : public LoadTest
{
protected:
    RtfFieldReaderTest() { FontRegistryEnvironment::Ensure(); }

    // Each field in text order as "TYPE:code".
    static std::vector<std::string> Fields(TDoc &doc)
    {
        UpdateFieldPositions(doc);
        std::vector<std::string> fields;
        for (ObjectHandle handle : doc.FieldRegistry().Fields()) {
            const TField &field = *doc.Field(handle);
            fields.push_back(std::to_string(field.Type) + ":" +
                             platform::WideToUtf8(field.CodeText));
        }
        return fields;
    }
    static std::string Pars(const TDoc &doc)
    {
        std::string text = DumpDocumentModel(doc);
        return text.substr(text.find("\n  ") + 3);
    }
};

TEST_F(RtfFieldReaderTest, FieldsAndTheirResults)
{
    struct Case
    {
        const char *body;
        std::string par;                 // the first paragraph in the dump's notation
        std::vector<std::string> fields; // type:code
    } cases[] = {
        {"{\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}x", "{field 1}3{fieldend 1}x", {"33:PAGE"}},
        {"{\\field{\\*\\fldinst { PAGE \\\\* MERGEFORMAT }}{\\fldrslt }}x",
         "{field 1}?{fieldend 1}x",
         {"33:PAGE \\* MERGEFORMAT"}},
        {"{\\field{\\*\\fldinst hyperlink \"http://a.b\"}{\\fldrslt link}}",
         "{field 1}link{fieldend 1}",
         {"88:HYPERLINK \"http://a.b\""}},
        // Foreign switch words become English outside quotes only.
        {"{\\field{\\*\\fldinst PAGE \\\\* Arabe \"Arabe\"}{\\fldrslt 1}}",
         "{field 1}1{fieldend 1}",
         {"33:PAGE \\* Arabic \"Arabe\""}},
        // A link without shown text, and a private field without result, are dropped.
        {"a{\\field{\\*\\fldinst HYPERLINK \"http://a.b\"}{\\fldrslt }}b", "ab", {}},
        {"a{\\field{\\*\\fldinst PRIVATE x}{\\fldrslt }}b", "ab", {}},
        {"a{\\field{\\*\\fldinst XE \"x\"}{\\fldrslt }}b",
         "a{field 1}{fieldend 1}b",
         {"4:XE \"x\""}},
        // A picture field keeps its result until pictures are read.
        {"{\\field{\\*\\fldinst INCLUDEPICTURE \"a.png\"}{\\fldrslt pic}}",
         "{field 1}pic{fieldend 1}",
         {"67:INCLUDEPICTURE \"a.png\""}},
        // Unknown or empty instructions make no field; the result stays as text.
        {"{\\field{\\*\\fldinst NOSUCH x}{\\fldrslt shown}}", "shown", {}},
        {"{\\field{\\*\\fldinst }{\\fldrslt shown}}", "shown", {}},
        // A field inside an instruction is dropped with its text.
        {"{\\field{\\*\\fldinst REF {\\field{\\*\\fldinst PAGE}{\\fldrslt 9}}a}{\\fldrslt r}}",
         "{field 1}r{fieldend 1}",
         {"3:REF a"}},
        // Fields nest through their results.
        {"{\\field{\\*\\fldinst TITLE}{\\fldrslt <{\\field{\\*\\fldinst PAGE}{\\fldrslt 2}}>}}",
         "{field 1}<{field 2}2{fieldend 2}>{fieldend 1}",
         {"15:TITLE", "33:PAGE"}},
    };
    for (const Case &c : cases) {
        auto doc = LoadMemory(std::string("{\\rtf1 ") + c.body + "\\par}");
        EXPECT_EQ(FirstPar(*doc), c.par + "{par}") << c.body;
        EXPECT_EQ(Fields(*doc), c.fields) << c.body;
    }
}

TEST_F(RtfFieldReaderTest, ASymbolWithoutResultShowsInItsFontAndTheFontReturns)
{
    auto doc =
        LoadMemory("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 a{\\field{\\*\\fldinst SYMBOL 183 \\\\f "
                   "\"Symbol\" \\\\s 10}{\\fldrslt }}b\\par}");
    const std::string par = FirstPar(*doc);
    EXPECT_NE(par.find("{field 1}{font=\"Symbol\"}\xC2\xB7{font=\"Arial\"}{fieldend 1}b"),
              std::string::npos)
        << par;
}

TEST_F(RtfFieldReaderTest, AResultEndingInAParagraphMarkEndsInThePreviousParagraph)
{
    auto doc = LoadMemory("{\\rtf1 {\\field{\\*\\fldinst TITLE}{\\fldrslt one\\par}}two\\par}");
    const std::string pars = Pars(*doc);
    EXPECT_NE(pars.find("{field 1}one{fieldend 1}{par}"), std::string::npos) << pars;
    UpdateFieldPositions(*doc);
    ASSERT_EQ(doc->FieldRegistry().Fields().size(), 1u);
    TTextRange range;
    ASSERT_TRUE(GetFieldRange(*doc, doc->FieldRegistry().Fields().front(), range));
    EXPECT_EQ(range.End.Par, 0);
}

TEST_F(RtfFieldReaderTest, HostileFieldsLoadWithAClearResult)
{
    // An instruction of 10 MB makes no field; its result is read.
    const std::string huge(10 * 1024 * 1024, 'x');
    bool ok = false;
    auto doc =
        LoadMemory("{\\rtf1{\\field{\\*\\fldinst REF " + huge + "}{\\fldrslt shown}}\\par}", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(FirstPar(*doc), "shown{par}");
    EXPECT_TRUE(Fields(*doc).empty());

    // Results nested 1,000 deep exceed the group limit: a damaged file, no crash.
    std::string nested;
    for (int i = 0; i < 1000; ++i)
        nested += "{\\field{\\*\\fldinst PAGE}{\\fldrslt ";
    nested += "x" + std::string(2000, '}');
    doc = LoadMemory("{\\rtf1 " + nested + "\\par}", &ok);
    EXPECT_FALSE(ok);

    // Within the limit every level is a field, closed in order.
    nested.clear();
    for (int i = 0; i < 100; ++i)
        nested += "{\\field{\\*\\fldinst PAGE}{\\fldrslt ";
    nested += "x" + std::string(200, '}');
    doc = LoadMemory("{\\rtf1 " + nested + "\\par}", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Fields(*doc).size(), 100u);
}

TEST(LoadedFields, SwitchWordsOutsideQuotesBecomeEnglish)
{
    struct Case
    {
        std::u16string code, english;
    } cases[] = {
        {u"PAGE \\* Arabe", u"PAGE \\* Arabic"},
        {u"PAGE \\* ROMAIN", u"PAGE \\* ROMAIN"},
        {u"REF \"Arabe\" \\* Majuscules", u"REF \"Arabe\" \\* Majuscules"},
        {u"PAGE \\* alphabetisch \\* FUSIONFORMAT", u"PAGE \\* alphabetic \\* MERGEFORMAT"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TranslateFieldSwitchWords(c.code), c.english) << platform::WideToUtf8(c.code);
}

} // namespace
