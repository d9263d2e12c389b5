// Document projects through the dispatcher: a saved set of documents reopens with its
// read-only and active marks, an unchanged set leaves the file alone, a moved project
// opens from its own folder, and a file with a control byte is no project.
#include "ServicesTestFixture.h"

#include "files/FileCommandFlags.h"
#include "foundation/DispatcherFlags.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/templates/Templates.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class DocProjectsTest : public DispatcherTest
{
protected:
    // Paths come in the dispatcher's own order, so comparing the result checks the order of the
    // documents as well as which ones are open.
    std::vector<WideString> OpenPaths()
    {
        std::vector<WideString> paths;
        for (int32_t i = 0; i < Dispatcher().DocumentCount(); ++i)
            paths.push_back(Dispatcher().Document(i)->Path());
        return paths;
    }
};

TEST_F(DocProjectsTest, SavedSetReopensWithItsMarks)
{
    const WideString a = WriteDocument("a.rtf", Rtf("first"));
    const WideString b = WriteDocument("b.rtf", Rtf("second"));
    ASSERT_TRUE(Dispatcher().OpenFile(a));
    {
        // The flag scope closes right after b is opened, so the read-only request covers b and a
        // stays writable.
        DispatcherFlagScope readOnly(ddfOpenReadOnly);
        ASSERT_TRUE(Dispatcher().OpenFile(b));
    }
    // With a made active, the star in the project file has to stand before a, although b was
    // opened after it.
    Dispatcher().SetActiveDocument(Dispatcher().Document(0));
    ASSERT_TRUE(Dispatcher().NewDocument({}, dfRtf, false)); // untitled: not listed
    const WideString project = W(root_ + "/set.qdpr");
    ASSERT_TRUE(Dispatcher().SaveProject(project));
    // One line per document: "*" before the active path, "!r" after a read-only one, CR LF between
    // lines and none after the last. Here that gives "*", a, CR LF, b, "!r".
    EXPECT_EQ(ReadFile(root_ + "/set.qdpr"), platform::WideToUtf8(u"*" + a + u"\r\n" + b + u"!r"));

    // The same set writes nothing: the file keeps an old time stamp.
    const fs::file_time_type old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // An hour back is far more than the file system's time resolution, so a rewrite could not
    // leave the same stamp by chance.
    fs::last_write_time(root_ + "/set.qdpr", old);
    ASSERT_TRUE(Dispatcher().SaveProject(project));
    EXPECT_EQ(fs::last_write_time(root_ + "/set.qdpr"), old);

    // The list shrinks with each close, so index 0 is taken every time; a rising index would skip
    // documents.
    while (Dispatcher().DocumentCount() > 0)
        Dispatcher().CloseDocument(*Dispatcher().Document(0), true);
    ASSERT_TRUE(Dispatcher().OpenFile(project));
    EXPECT_EQ(OpenPaths(), (std::vector<WideString>{a, b}));
    EXPECT_EQ(Dispatcher().ProjectPath(), project);
    EXPECT_EQ(Dispatcher().ActiveDocument(), Dispatcher().Document(0));
    EXPECT_TRUE(Dispatcher().Document(1)->StateFlag(sfReadOnlyByRequest));
    EXPECT_FALSE(Dispatcher().Document(0)->StateFlag(sfReadOnlyByRequest));
    EXPECT_FALSE(Dispatcher().OpenFile(project)) << "already the project";
}

TEST_F(DocProjectsTest, MovedProjectOpensFromItsOwnFolder)
{
    Make("moved");
    const WideString a = WriteDocument("moved/a.rtf", Rtf("first"));
    // Neither listed path exists, so only the file names can lead to the documents:
    // "/gone/away/a.rtf" has to be found as a.rtf beside the project.
    WriteFile(root_ + "/moved/set.qdpr", "/gone/away/a.rtf\r\n/gone/away/b.rtf");
    WriteDocument("moved/b.rtf", Rtf("second"));
    ASSERT_TRUE(Dispatcher().OpenFile(W(root_ + "/moved/set.qdpr")));
    EXPECT_EQ(OpenPaths(), (std::vector<WideString>{a, W(root_ + "/moved/b.rtf")}));
}

TEST_F(DocProjectsTest, ControlBytesMeanNoProject)
{
    const WideString a = WriteDocument("a.rtf", Rtf("first"));
    ASSERT_TRUE(Dispatcher().OpenFile(a));
    // The path before the tab names an existing document, so the tab alone is the reason to refuse
    // the file.
    WriteFile(root_ + "/bad.qdpr", platform::WideToUtf8(a) + "\t");
    EXPECT_FALSE(Dispatcher().OpenFile(W(root_ + "/bad.qdpr")));
    EXPECT_EQ(OpenPaths(), std::vector<WideString>{a}) << "nothing closed";
    EXPECT_TRUE(Dispatcher().ProjectPath().empty());
    // This has to come before the missing file is tried: a control byte is refused silently, while
    // a missing file is reported, and the single message below must belong to the latter.
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(Dispatcher().OpenFile(W(root_ + "/missing.qdpr")));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Cannot open file"), std::string::npos);
}

} // namespace
