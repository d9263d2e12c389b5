// Sections, headers, footers and notes written as RTF, and read back the same.
#include "CorpusSupport.h"
#include "FontRegistryEnvironment.h"
#include "RtfWriterTestSupport.h"

#include "files/DocumentDump.h"
#include "files/SaveStateFlags.h"

namespace {

namespace fs = std::filesystem;

class RtfSectionWriterTest : public RtfWriterTest
{
protected:
    RtfSectionWriterTest() { FontRegistryEnvironment::Ensure(); }

    std::string Written(const std::string &body)
    {
        std::unique_ptr<TDoc> doc = Load("{\\rtf1\\ansi " + body + "}");
        return Save(*doc);
    }
    // The output from the first word after the header tables on.
    static std::string Body(const std::string &out)
    {
        const size_t at = out.find("\\alntblind");
        return at == std::string::npos ? out : out.substr(at);
    }
    // Sections, fields, stories and notes; the styles apart, as a file without a style
    // sheet reads back with Normal.
    static std::string Contents(const TDoc &doc)
    {
        const std::string dump = DumpDocumentModel(doc);
        const size_t styles = dump.find("styles ");
        return dump.substr(dump.find("sections "), styles - dump.find("sections ")) +
               dump.substr(dump.find("fields "));
    }
};

TEST_F(RtfSectionWriterTest, SectionsHeadersAndNotes)
{
    struct Case
    {
        const char *body;
        std::vector<std::string> present; // in order
        std::vector<std::string> absent;
    } cases[] = {
        // One section whole: its page in the header area, no \sectd before it.
        {"a\\par",
         {"\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440",
          "\\sectfullsaved", "\\fet0", "\\pard\\plain"},
         {"\\sectd", "\\ftnsep"}},
        // A second section with the same page writes none of its page words.
        {"a\\sect\\sbkodd b\\par",
         {"\\paperw", "a\\sect\\sectd", "\\pgndec\\pgncont", "\\sectfullsaved\\sbkodd"},
         {"\\pgwsxn", "\\marglsxn"}},
        // The second section takes over the first's endnote placement: no \\endnhere.
        {"a\\sect\\pgwsxn10000\\margtsxn700 b\\par",
         {"\\sect\\sectd\\pgwsxn10000\\margtsxn700\\pgndec"},
         {"\\marglsxn", "\\endnhere"}},
        {"\\cols3\\colno1\\colw2000\\colsr300\\colno2\\colw2500\\colsr400\\colno3\\colw4160 a\\par",
         {"\\cols3\\colno1\\colw2000\\colsr300\\colno2\\colw2500\\colsr400\\colno3\\colw4160\\"},
         {"\\colsr0"}},
        // A footnote: the reference style, the number, the note without its last mark.
        {"Text\\chftn{\\footnote\\pard\\plain\\chftn Note}\\par",
         {"\\fet0", "{\\*\\ftnsep\\pard\\plain\\chftnsep\\par}",
          "Text\\cs1\\chftn{\\footnote\\pard\\plain", "\\chftn Note\r\n}\\cs0"},
         {"Note\\par"}},
        {"Text\\chftn{\\footnote\\ftnalt End}\\par",
         {"\\fet1", "\\cs2\\chftn{\\footnote\\ftnalt"},
         {}},
        {"{\\headerf\\pard\\plain\\par}{\\footer Foot\\par}a\\par",
         {"{\\footer\\pard\\plain", "Foot\\par"},
         {"\\headerf"}},
        {"{\\header H\\par}{\\headerl E\\par}a\\par",
         {"{\\headerr\\pard\\plain", "H\\par", "{\\headerl\\pard\\plain", "E\\par"},
         {"{\\header\\"}},
        // A field spanning a section break: the section's words again after the field.
        {"a{\\field{\\*\\fldinst PAGE}{\\fldrslt 1\\sect\\sbkodd 2}} b\\par",
         {"1\\sect\\sectd", "\\sbkodd", "2}}}}\\sectd\\pgndec", "\\sectfullsaved\\sbkodd  b"},
         {}},
        {"\\titlepg\\linemod5\\linex360\\linestarts2\\linerestart\\pgnucrm\\pgnrestart\\pgnstarts3 "
         "a\\par",
         {"\\titlepg", "\\pgnucrm\\pgnrestart\\pgnstarts3",
          "\\linemod5\\linex360\\linestarts2"
          "\\linerestart"},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        const std::string out = Written(c.body);
        size_t from = 0;
        for (const std::string &piece : c.present) {
            const size_t at = out.find(piece, from);
            EXPECT_NE(at, std::string::npos) << piece << "\n" << Body(out);
            from = at == std::string::npos ? from : at;
        }
        for (const std::string &piece : c.absent)
            EXPECT_EQ(out.find(piece), std::string::npos) << piece << "\n" << Body(out);
    }
}

// What is read comes back from its own output, and a second write is the same bytes.
TEST_F(RtfSectionWriterTest, SectionsStoriesAndPropertiesSurviveWriteReadWrite)
{
    const char *bodies[] = {
        "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author "
        "A}{\\creatim\\yr2021\\mo3\\dy4\\hr5\\min6}}"
        "\\margl2000\\facingp\\ftnnrlc {\\header Head \\chpgn\\par}{\\footerf First\\par}"
        "a\\chftn{\\footnote\\chftn One}\\sect\\sectd\\sbkeven\\pgwsxn10000\\cols2 "
        "b{\\footnote\\ftnalt Two}\\par",
        "{\\stylesheet{\\s0 "
        "Normal;}}{\\*\\ftnsep\\par}a\\sect\\sectd\\landscape\\titlepg{\\headerf F\\par} b\\sect "
        "c\\par",
    };
    for (const char *body : bodies) {
        SCOPED_TRACE(body);
        std::unique_ptr<TDoc> doc = Load(std::string("{\\rtf1\\ansi ") + body + "}");
        const std::string first = Save(*doc);
        std::unique_ptr<TDoc> read = Load(first);
        EXPECT_EQ(Contents(*read), Contents(*doc));
        EXPECT_EQ(read->Properties.Title, doc->Properties.Title);
        EXPECT_EQ(read->Created, doc->Created);
        EXPECT_EQ(Save(*read), first);
    }
}

// A copy of the whole document keeps its headers while one is edited in place; a copy
// of a selection that holds the section's end leaves them out.
TEST_F(RtfSectionWriterTest, HeadersInACopyWhileOneIsEdited)
{
    struct Case
    {
        bool copying; // sfSavingSelection
        bool edited;
        int32_t startOffset; // of a range that ends with the text
        bool written;
    } cases[] = {
        {true, true, 0, true},
        {true, true, 1, false},
        {false, true, 1, true},
        {true, false, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.copying) + std::to_string(c.edited) +
                     std::to_string(c.startOffset));
        std::unique_ptr<TDoc> doc = Load("{\\rtf1\\ansi {\\header Head\\par}ab\\par}");
        if (c.edited)
            doc->EditedHeaderFooter = doc->Sections().front()->HeaderFooter[hfOddHeader];
        doc->SetStateFlag(sfSavingSelection, c.copying);
        TMemory target;
        TDocSavingOptions options;
        options.Target = kSaveToMemory;
        options.TargetBuffer = &target;
        options.Range = MainTextRange(*doc);
        options.Range.Start.Offset = c.startOffset;
        options.Flags = SaveFlagCopy;
        ASSERT_TRUE(SaveDocument(*doc, options));
        const std::string out(reinterpret_cast<const char *>(target.Data()),
                              static_cast<size_t>(target.Size()));
        EXPECT_EQ(out.find("{\\header") != std::string::npos, c.written);
        doc->SetStateFlag(sfSavingSelection, false);
    }
}

TEST_F(RtfSectionWriterTest, CorpusNotesAndSectionsSurviveWriteReadWrite)
{
    const fs::path folder = CorpusFolder("rtf");
    if (!CorpusPresent(folder))
        GTEST_SKIP() << "no corpus at " << folder;
    for (const char *name : {"pandoc-rtf-footnote.rtf", "pandoc-test-writer.rtf"}) {
        SCOPED_TRACE(name);
        bool ok = false;
        std::unique_ptr<TDoc> doc = LoadCorpusRtf(folder / name, ok);
        ASSERT_TRUE(ok);
        const std::string first = Save(*doc);
        std::unique_ptr<TDoc> read = Load(first);
        EXPECT_EQ(Contents(*read), Contents(*doc));
        // From the second write on the bytes stay (the first adds Normal's number).
        const std::string second = Save(*read);
        EXPECT_EQ(Save(*Load(second)), second);
    }
}

} // namespace

namespace {

// A file this writer made, with three sections, headers of three kinds, unequal columns,
// line numbers and notes of both kinds and a custom mark, keeps all of them, and its
// writes agree byte for byte.
TEST_F(RtfSectionWriterTest, OwnFileIsWrittenAgainUnchanged)
{
    std::ifstream in(QM_TEST_DATA_DIR "/sections-headers-notes.rtf", std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(file.empty());
    std::unique_ptr<TDoc> doc = Load(file);
    EXPECT_EQ(doc->Sections().size(), 3u);
    EXPECT_EQ(doc->StoryCount(spHeadersFooters), 4);
    EXPECT_NE(DumpDocumentModel(*doc).find("notes 3"), std::string::npos);
    const std::string first = Save(*doc);
    std::unique_ptr<TDoc> read = Load(first);
    EXPECT_EQ(Contents(*read), Contents(*doc));
    EXPECT_EQ(Save(*read), first);
}

} // namespace
