/*
 * Exercises the template services against a scratch data folder: reading and writing the settings
 * section, telling template paths apart, supplying built-in texts, and listing, choosing and
 * changing templates. The settings are one shared object reached through DefDocTemplates(), which
 * the services read without being passed it, so the fixture resets it around each test. A test
 * puts files in place, calls a service, then compares paths, file contents and the texts collected
 * in messages. The templates folder is absent until something creates it, and several tests depend
 * on that.
 */
#include "ServicesTestFixture.h"

#include "document/TDocOpeningOptions.h"
#include "foundation/settings/TIniFile.h"
#include "platform/compoundfile/CompoundFileWriter.h"
#include "services/templates/Templates.h"

#include <filesystem>

namespace {

class TemplatesTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // A template name left by an earlier test would change what a later one opens, so the
        // shared settings are reset here and again before the base class tears down.
        DefDocTemplates() = TDefDocTemplates();
        // The trailing slash belongs to the value: tests append bare names to it and compare it
        // whole with GetTemplatesFolder().
        folder_ = root_ + "/data/Templates/";
    }
    void TearDown() override
    {
        DefDocTemplates() = TDefDocTemplates();
        ServicesTest::TearDown();
    }

    std::string folder_;
};

TEST_F(TemplatesTest, TheSectionNamesTheDefaultFormatAndTheTemplates)
{
    // The written text is the complete file. DefDocFmt is left out when it equals the default
    // dfRtf, so the RTF case writes only its template line, and a section with nothing but
    // defaults is not written at all. Format names are matched with their case, hence docx is
    // refused.
    struct Case
    {
        const char *stored;
        int32_t format;
        const char *written;
    } cases[] = {
        {"DefDocFmt=DOCX", dfDocx, "[DefDocTemplates]\r\nDefDocFmt=DOCX"},
        {"DefDocFmt=ODT", dfRtf, ""}, // a format that cannot be saved
        {"DefDocFmt=docx", dfRtf, ""},
        {"DefDocFmt=RTF\r\nTemplate_TXT=Mine.rtf", dfRtf,
         "[DefDocTemplates]\r\nTemplate_TXT=Mine.rtf"},
    };
    for (const Case &c : cases) {
        const std::string in = root_ + "/in.ini";
        std::ofstream(in, std::ios::binary) << "[DefDocTemplates]\r\n" << c.stored << "\r\n";
        TIniFile file(platform::Utf8ToWide(in), false);
        // The settings carry over between cases: after DOCX, the refused ODT has to bring the
        // format back to dfRtf instead of leaving the old value.
        ReadDefDocTemplates(file);
        EXPECT_EQ(DefDocTemplates().DefDocFmt, c.format) << c.stored;
        // The file of the previous case is still there, so an expected empty result also shows
        // that saving drops the old section.
        TIniFile out(platform::Utf8ToWide(root_ + "/out.ini"), true);
        WriteDefDocTemplates(out);
        ASSERT_TRUE(out.Save());
        std::ifstream written(root_ + "/out.ini", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), c.written) << c.stored;
    }
}

TEST_F(TemplatesTest, FolderAndNames)
{
    const WideString folder = W(folder_);
    EXPECT_EQ(GetTemplatesFolder(), folder);
    // The file name is compared without regard to case, but the file must lie directly in the
    // templates folder. Revove Zedu.rtf does not count as built in, although
    // CreateBuiltInTemplateFiles writes it.
    const std::pair<WideString, bool> builtIn[] = {
        {folder + u"Normal.rtf", true},       {folder + u"PLAIN.RTF", true},
        {folder + u"Revove Zedu.rtf", false}, {folder + u"Sub/Normal.rtf", false},
        {W(root_ + "/Normal.rtf"), false},    {u"Normal.rtf", false},
    };
    for (const auto &[path, expected] : builtIn)
        EXPECT_EQ(IsBuiltInTemplatePath(path), expected) << U(path);

    // The folder part matches despite its different case, and the subfolder stays in the relative
    // name. A path outside the folder comes back unchanged.
    const WideString upper = W(root_ + "/data/TEMPLATES/Sub/a.rtf");
    EXPECT_TRUE(IsInTemplatesFolder(upper));
    EXPECT_EQ(GetTemplateRelativeName(upper), u"Sub/a.rtf");
    // A path that is merely a beginning of the folder's own path must not match.
    EXPECT_FALSE(IsInTemplatesFolder(W(root_ + "/data/Templat")));
    EXPECT_EQ(GetTemplateRelativeName(u"/elsewhere/a.rtf"), u"/elsewhere/a.rtf");

    // An empty name stands for Normal.rtf, a relative name is joined to the folder, and an
    // absolute path is kept.
    EXPECT_EQ(TemplatePath({}), folder + u"Normal.rtf");
    EXPECT_EQ(TemplatePath(u"Letter.rtf"), folder + u"Letter.rtf");
    EXPECT_EQ(TemplatePath(u"/own/Letter.rtf"), u"/own/Letter.rtf");

    // The slots are ordered RTF, DOC, DOCX, encrypted, text. Formats without a slot, such as dfOdt
    // and dfWrite, use the RTF name.
    DefDocTemplates().Template = {u"r.rtf", u"d.doc", u"x.docx", u"c.cod", u"t.txt"};
    const std::pair<int32_t, std::u16string> byFormat[] = {
        {dfRtf, u"r.rtf"},       {dfDoc, u"d.doc"},   {dfDocx, u"x.docx"}, {dfOdt, u"r.rtf"},
        {dfEncrypted, u"c.cod"}, {dfWrite, u"r.rtf"}, {dfText, u"t.txt"},  {dfDetect, u"r.rtf"},
    };
    for (const auto &[format, name] : byFormat)
        EXPECT_EQ(GetFormatTemplateName(format), name) << format;
}

TEST_F(TemplatesTest, BuiltInTemplatesAreWrittenOnceAndStandInForMissingFiles)
{
    for (const char *resource : {"NORMAL", "PLAIN"}) {
        const AnsiString text = LoadBuiltInTemplateText(resource);
        EXPECT_NE(text.find("Arial"), AnsiString::npos);
        EXPECT_EQ(text.find('%'), AnsiString::npos);
    }
    EXPECT_TRUE(LoadBuiltInTemplateText("OTHER").empty());

    CreateBuiltInTemplateFiles(true); // "dss": nothing is written
    EXPECT_FALSE(std::filesystem::exists(folder_));
    Make("data/Templates");
    // With a Normal.rtf already present, the next call has to keep it and fill in just the missing
    // files.
    WriteFile(folder_ + "Normal.rtf", Rtf("mine"));
    CreateBuiltInTemplateFiles(false);
    EXPECT_EQ(ReadFile(folder_ + "Normal.rtf"), Rtf("mine"));
    EXPECT_EQ(ReadFile(folder_ + "Plain.rtf"), LoadBuiltInTemplateText("PLAIN"));
    EXPECT_EQ(ReadFile(folder_ + "Revove Zedu.rtf"), LoadBuiltInTemplateText("NORMAL"));

    // Plain.rtf deleted: plain-text documents still get the built-in text, silently,
    // and the next start writes the file again.
    std::filesystem::remove(folder_ + "Plain.rtf");
    TemplateDocument plain = OpenTemplateDocument(u"Plain.rtf");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain.IsOpenDocument());
    // The document carries the path of the missing file even though its content came from the
    // built-in text.
    EXPECT_EQ(plain.Get()->Path(), W(folder_ + "Plain.rtf"));
    EXPECT_TRUE(messages.empty());
    CreateBuiltInTemplateFiles(false);
    EXPECT_TRUE(std::filesystem::exists(folder_ + "Plain.rtf"));

    // A file on disk wins over the built-in text of the same name.
    TemplateDocument normal = OpenTemplateDocument({});
    EXPECT_EQ(TextOf(*normal.Get()), "mine\n");

    auto doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    EXPECT_FALSE(LoadBuiltInTemplate(W(folder_ + "Letter.rtf"), options, *doc));
    // The built-in text is picked by file name alone, ignoring case and folder, so this works
    // although IsBuiltInTemplatePath rejects subfolders.
    EXPECT_TRUE(LoadBuiltInTemplate(W(folder_ + "sub/normal.RTF"), options, *doc));
    EXPECT_EQ(doc->Path(), W(folder_ + "sub/normal.RTF"));
}

TEST_F(TemplatesTest, MissingTemplateIsReportedAndNormalTakesItsPlace)
{
    // Slot 1 is the DOC template. No templates folder exists yet, so the Normal that steps in
    // comes from the built-in text too.
    DefDocTemplates().Template[1] = u"Missing.doc";
    TemplateDocument doc = OpenTemplateDocument(GetFormatTemplateName(dfDoc));
    ASSERT_TRUE(doc);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cannot open file \"" + folder_ + "Missing.doc\".");
    EXPECT_EQ(doc.Get()->Path(), W(folder_ + "Normal.rtf"));

    // A file that is there but cannot be read (a Word file cut short after its header)
    // also gives way to Normal, without a message of its own beyond the loader's.
    Make("data/Templates");
    platform::CompoundFileWriter word;
    std::string header(1536, '\0');
    header[0] = '\xEC', header[1] = '\xA5', header[2] = '\xC1';
    word.CreateStream(u"WordDocument")->Write(header);
    WriteFile(folder_ + "Broken.rtf", word.Serialize());
    messages.clear();
    TemplateDocument broken = OpenTemplateDocument(u"Broken.rtf");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken.Get()->Path(), W(folder_ + "Normal.rtf"));
}

TEST_F(TemplatesTest, ListedTemplatesIncludeSubfoldersAndTheBuiltInOnes)
{
    Make("data/Templates/Sub");
    // The .odt and .png files must be filtered out, while .TXT passes because case is ignored. The
    // lower-case normal.rtf counts as the built-in Normal, so that one is not listed twice.
    for (const char *name : {"a.rtf", "Sub/b.TXT", "normal.rtf", "c.odt", "d.png"})
        WriteFile(folder_ + name, Rtf("x"));
    // Plain.rtf is listed without being on disk. The order ignores case; a plain byte comparison
    // would put Plain.rtf before a.rtf.
    const std::vector<WideString> expected = {W(folder_ + "a.rtf"), W(folder_ + "normal.rtf"),
                                              W(folder_ + "Plain.rtf"), W(folder_ + "Sub/b.TXT")};
    EXPECT_EQ(ListTemplateFiles(), expected);
}

TEST_F(TemplatesTest, ChosenTemplateMustLieInTheFolder)
{
    Make("data/Templates/Sub");
    WriteFile(folder_ + "Sub/x.rtf", Rtf("x"));
    std::vector<WideString> starts;
    // The first answer lies outside the folder, so it must bring a message and a second round of
    // the dialog; the second is accepted.
    std::vector<WideString> answers = {W(root_ + "/outside.rtf"), W(folder_ + "Sub/x.rtf")};
    ScriptedTemplateDialog dialog(
        [&](const AnsiString &title, const WideString &start, WideString &out) {
            EXPECT_EQ(title, "Choose Document Template");
            starts.push_back(start);
            if (answers.empty())
                return false;
            out = answers.front();
            answers.erase(answers.begin());
            return true;
        });
    // This template does not exist, so both rounds start in the templates folder itself.
    WideString name = u"gone.rtf";
    ASSERT_TRUE(ChooseTemplateFile(name));
    EXPECT_EQ(name, u"Sub/x.rtf");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Document templates should be stored under this folder (or any of its "
                           "subfolders):\r\r" +
                               folder_);
    EXPECT_EQ(starts, std::vector<WideString>(2, W(folder_)));

    // An existing template is where the dialog starts; Cancel changes nothing.
    starts.clear();
    // Both answers are used up by now, so the scripted dialog returns false, which stands for
    // Cancel.
    EXPECT_FALSE(ChooseTemplateFile(name));
    EXPECT_EQ(starts, std::vector<WideString>{W(folder_ + "Sub/x.rtf")});
    EXPECT_EQ(name, u"Sub/x.rtf");
}

TEST_F(TemplatesTest, DefaultTemplateChangeAsksThenSavesTheTemplateFile)
{
    int applied = 0;
    auto apply = [&](TDoc &doc) {
        ++applied;
        EXPECT_EQ(doc.Path(), W(folder_ + "Normal.rtf"));
    };
    answer = mrNo;
    ApplyToDefaultTemplate("Set the default font?", apply);
    EXPECT_EQ(applied, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Set the default font?\r\rThis change will affect all new documents "
                           "created from the \"Normal.rtf\" template.");

    answer = mrYes;
    // Nothing here creates the templates folder, so the Normal.rtf found afterwards must have been
    // saved by this call.
    ApplyToDefaultTemplate("Set the default font?", apply);
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(std::filesystem::exists(folder_ + "Normal.rtf"));
}

} // namespace
