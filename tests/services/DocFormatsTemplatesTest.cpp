/*
 * Checks the dialog model that picks a default document format and a template for each format. The
 * model edits its own copy of the caller's record, reports a missing template through a callback,
 * and hands back the changes through Result.
 */
#include "ServicesTestFixture.h"

#include "services/dialogs/DocFormatsTemplatesModel.h"

namespace {

class DocFormatsTemplatesTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        folder_ = root_ + "/data/Templates/";
        Make("data/Templates/Sub");
        for (const char *name : {"Normal.rtf", "Plain.rtf", "Sub/Letter.doc"})
            WriteFile(folder_ + name, Rtf("x"));
        templates_.DefDocFmt = dfText;
        // Index 2 is the DOCX entry. SetUp creates no file of this name, so selecting that format
        // must report it.
        templates_.Template[2] = u"Gone.docx";
    }
    // A missing template is kept in messages; another one is chosen in the templates' open
    // dialog.
    DocFormatsTemplatesQuestions Questions()
    {
        return {[this](const AnsiString &failure) { messages.push_back(failure); },
                ChooseTemplateFile};
    }

    std::string folder_;
    TDefDocTemplates templates_;
};

TEST_F(DocFormatsTemplatesTest, ModelWorksOnACopy)
{
    EXPECT_EQ(DocFormatsTemplatesModel::FormatNames(),
              (std::vector<AnsiString>{"Rich Text Format", "MS Word DOC", "MS Word DOCX",
                                       "Encrypted Document", "Plain Text"}));
    // Indexes follow the list of names above: dfText is entry 4, and entry 1 is dfDoc.
    DocFormatsTemplatesModel model(templates_);
    EXPECT_EQ(model.DefaultFormatIndex(), 4);
    model.SetDefaultFormatIndex(1);
    EXPECT_EQ(model.Result().DefDocFmt, dfDoc);
    model.SetDefaultFormatIndex(7); // no such entry: unchanged
    EXPECT_EQ(model.Result().DefDocFmt, dfDoc);

    model.SelectFormat(4, Questions());
    EXPECT_EQ(model.TemplateText(), u"Plain.rtf");
    EXPECT_TRUE(messages.empty());
    model.SelectFormat(2, Questions()); // its template file is missing: named with its full path
    EXPECT_EQ(model.TemplateText(), u"Gone.docx");
    EXPECT_EQ(messages, std::vector<AnsiString>{"Cannot open file \"" + folder_ + "Gone.docx\"."});

    // The dialog answers with a full path, but the model stores the part below the templates
    // folder, "Sub/Letter.doc".
    ScriptedTemplateDialog dialog([&](const AnsiString &, const WideString &, WideString &chosen) {
        chosen = W(folder_ + "Sub/Letter.doc");
        return true;
    });
    // The change applies to the format selected last, here index 2.
    model.ChangeTemplate(Questions());
    EXPECT_EQ(model.Result().Template[2], u"Sub/Letter.doc");
    EXPECT_EQ(templates_.Template[2], u"Gone.docx"); // the caller's record is untouched
}

} // namespace
