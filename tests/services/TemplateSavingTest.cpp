/*
 * Checks saving a document as a template, with the save dialog answered from a queue of names. A
 * name outside the templates folder is refused with a message and the dialog comes up again; one
 * inside it gets an RTF copy. The document itself stays as it was unless the chosen name is its
 * own file, which makes it an ordinary save. Queue the names before calling FileSaveAsTemplate, as
 * an empty queue means cancel.
 */
#include "ServicesTestFixture.h"

#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "files/FileCommandFlags.h"
#include "files/FileCommandHost.h"
#include "files/SaveCommands.h"
#include "services/templates/TemplateSaving.h"

#include <deque>
#include <filesystem>

namespace {

// The save dialog answered from the test's list of names; an empty list cancels.
class ChoosingHost : public FileCommandHost
{
public:
    bool ShowSaveDialog(TSaveDialogRequest &request) override
    {
        // Recorded before the name is replaced, so offered holds what the dialog proposed and not
        // what was chosen.
        offered.push_back(request);
        if (names.empty())
            return false;
        request.FileName = names.front();
        names.pop_front();
        return true;
    }
    std::deque<WideString> names;
    std::vector<TSaveDialogRequest> offered;
    // Declared last, so it is destroyed first and the host is uninstalled while its lists still
    // exist.
    ScopedService<FileCommandHost> installed{FileCommandHostSlot(), *this};
};

class TemplateSavingTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // The template defaults are shared by the whole program, so they are reset for each test.
        DefDocTemplates() = TDefDocTemplates();
    }
    // Gives a modified document that already has a file. The reference stays valid when docs_
    // grows, because the vector holds pointers.
    TDoc &DocumentOnFile(const WideString &path)
    {
        docs_.push_back(NewDocumentWithoutWindow());
        TDoc &doc = *docs_.back();
        std::filesystem::create_directories(std::filesystem::path(U(path)).parent_path());
        // The known content shows later whether the file was written over.
        WriteFile(U(path), "old");
        doc.SetPath(path);
        doc.SetFormat(dfDocx);
        doc.SetStateFlags({sfNeverSaved, sfPropertiesNotOffered}, false);
        doc.SetModified(true);
        return doc;
    }
    // A file that cannot be opened reads as an empty string.
    std::string Read(const WideString &path) const
    {
        std::ifstream in(U(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    ChoosingHost dialogs;
    std::vector<std::unique_ptr<TDoc>> docs_;
};

TEST_F(TemplateSavingTest, CopiesGoIntoTheTemplatesFolderOnly)
{
    const WideString folder = GetTemplatesFolder();
    TDoc &doc = DocumentOnFile(W(root_ + "/docs/a.docx"));
    // The first name lies outside the templates folder, so it costs one message and a second
    // dialog. The second is in a subfolder and is accepted.
    dialogs.names = {W(root_ + "/docs/Letter.rtf"), folder + u"Letters/Letter.rtf"};
    std::filesystem::create_directories(U(folder + u"Letters"));
    EXPECT_EQ(FileSaveAsTemplate(doc), kFileSaved);
    ASSERT_EQ(dialogs.offered.size(), 2u);
    EXPECT_EQ(dialogs.offered[0].Title, u"Save Document As Template");
    EXPECT_EQ(dialogs.offered[0].FileName, folder + u"a.rtf");
    EXPECT_EQ(dialogs.offered[0].Format, dfRtf);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Document templates should be stored under this folder (or any of its "
                           "subfolders):\r\r" +
                               U(folder));
    EXPECT_FALSE(std::filesystem::exists(root_ + "/docs/Letter.rtf"));
    // Finding the text at position 0 means the file begins with it, so the copy is RTF although
    // the document is DOCX.
    EXPECT_EQ(Read(folder + u"Letters/Letter.rtf").rfind("{\\rtf1", 0), 0u);
    // A copy: the document keeps its name, format and changes.
    EXPECT_EQ(doc.Path(), W(root_ + "/docs/a.docx"));
    EXPECT_EQ(doc.Format(), dfDocx);
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(Read(doc.Path()), "old");
}

TEST_F(TemplateSavingTest, ItsOwnTemplateFileIsSaved)
{
    const WideString own = GetTemplatesFolder() + u"Own.rtf";
    TDoc &doc = DocumentOnFile(own);
    doc.SetFormat(dfRtf);
    dialogs.names = {own};
    EXPECT_EQ(FileSaveAsTemplate(doc), kFileSaved);
    EXPECT_EQ(Read(own).rfind("{\\rtf1", 0), 0u);
    // Saving to its own file clears the modified mark, unlike saving a copy.
    EXPECT_FALSE(doc.Modified());
    EXPECT_TRUE(messages.empty());
}

TEST_F(TemplateSavingTest, CancelWritesNothing)
{
    TDoc &doc = DocumentOnFile(W(root_ + "/docs/a.docx"));
    // No name was queued, so the dialog reports cancel at its first showing.
    EXPECT_EQ(FileSaveAsTemplate(doc), kFileNotSaved);
    EXPECT_EQ(dialogs.offered.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(U(GetTemplatesFolder())));
}

} // namespace
