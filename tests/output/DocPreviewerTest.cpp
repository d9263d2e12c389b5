// The previewer and the preview panel drawing real pages: the first page rendered fit and
// not fit, the previous document freed by the next load, and the panel's readable and
// page-layout previews of an RTF file.
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/LoadTestSupport.h"

#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "files/DocumentDump.h"
#include "files/DocumentLoader.h"
#include "files/EncryptionPasswords.h"
#include "files/FileCommandHost.h"
#include "files/SavingDriver.h"
#include "files/TDocSavingOptions.h"
#include "files/rtf/RtfWriter.h"
#include "platform/Unicode.h"
#include "services/dialogs/FilePreviewModel.h"
#include "services/files/TDocPreviewer.h"
#include "services/files/TFilePreviewPanel.h"
#include "support/HeadlessDocumentServices.h"

#include <QCoreApplication>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Constructed during static initialisation, so the environment is known to GoogleTest before any
// test starts; GoogleTest also deletes it.
[[maybe_unused]] ::testing::Environment *const fontRegistry =
    ::testing::AddGlobalTestEnvironment(new FontRegistryEnvironment);

// Tells a drawn page from a blank one by looking for a single pixel darker than middle grey. A
// null image has no rows, so it gives false and fails the callers' checks too.
bool HasDarkPixel(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

// Answers the password question of an encrypted file and counts the questions.
class CountingPasswordHost : public FileCommandHost
{
public:
    // Gives the same password whichever file is asked about; it has to match the one the encrypted
    // test saves with.
    bool AskPasswordForOpening(const WideString &, AnsiString &password) override
    {
        ++asked;
        password = "preview-secret";
        return true;
    }
    int asked = 0;
};

class DocPreviewerTest : public LoadTest
{
protected:
    DocPreviewerTest()
    {
        // Comes before the services are constructed, which is why services_ is an optional filled
        // in the body.
        FontRegistryEnvironment::Ensure();
        services_.emplace();
        root_ = fs::temp_directory_path() / ("qm-preview-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~DocPreviewerTest() override { fs::remove_all(root_); }

    // Writes a small RTF file and returns its full path. The title "Plans" is what the properties
    // test looks for, and \fs48 counts half points, so the text is 24 points high.
    WideString Put(const std::string &name, const std::string &text)
    {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before anyone loads it.
        std::ofstream(root_ / name, std::ios::binary)
            << "{\\rtf1\\ansi{\\info{\\title Plans}}\\fs48 " << text << "\\par}";
        return platform::Utf8ToWide((root_ / name).string());
    }

    std::optional<HeadlessDocumentServices> services_;
    fs::path root_;
};

TEST_F(DocPreviewerTest, RendersTheFirstPageAndFreesTheLastDocument)
{
    const WideString first = Put("first.rtf", "First words");
    const WideString second = Put("second.rtf", "Second words");
    TDocPreviewer previewer;
    QImage image;
    EXPECT_FALSE(previewer.RenderFirstPage(image, false)) << "nothing loaded";
    ASSERT_TRUE(previewer.LoadFile(first, dfDetect));
    // The dump ends each paragraph with a line feed, so the single \par gives one line.
    EXPECT_EQ(DumpDocumentText(*previewer.Document()), "First words\n");

    // Not fit: at least the work area and the page with room around it.
    ASSERT_TRUE(previewer.RenderFirstPage(image, false));
    // The image was passed in null, so without fit the previewer chooses the size itself. With
    // fit, below, the caller's 300 by 400 has to survive.
    EXPECT_GT(image.width(), 600);
    EXPECT_TRUE(HasDarkPixel(image));
    // Fit: the picture keeps its size.
    QImage fitted(300, 400, QImage::Format_RGB32);
    ASSERT_TRUE(previewer.RenderFirstPage(fitted, true));
    EXPECT_EQ(fitted.size(), QSize(300, 400));
    EXPECT_TRUE(HasDarkPixel(fitted));

    // Document() is asked again after each load, because the pointer it gave earlier belongs to
    // the document now replaced.
    ASSERT_TRUE(previewer.LoadFile(second, dfDetect));
    EXPECT_EQ(DumpDocumentText(*previewer.Document()), "Second words\n");
    // A failed load leaves the previewer empty; it does not fall back to the second document.
    EXPECT_FALSE(
        previewer.LoadFile(platform::Utf8ToWide((root_ / "missing.rtf").string()), dfDetect));
    EXPECT_FALSE(previewer.Loaded());
    EXPECT_EQ(previewer.Document(), nullptr);
}

TEST_F(DocPreviewerTest, ThePanelDrawsPagesAndSwitchesToPropertiesAndBack)
{
    const WideString rtf = Put("plans.rtf", "Readable words");
    TFilePreviewPanel panel(nullptr, false, pmReadable);
    panel.resize(400, 600);
    panel.show(); // laid out, so the preview has its room
    // Delivers the pending show and resize events, so the panel has its final size before a file
    // is shown.
    QCoreApplication::processEvents();
    panel.ShowFile(rtf);
    ASSERT_TRUE(panel.Shown());
    EXPECT_TRUE(HasDarkPixel(panel.Picture()));
    EXPECT_TRUE(panel.PropertyLines().empty());

    // The picture and the property lines exclude each other: each mode change clears what the
    // other mode had filled.
    panel.SetMode(pmProperties);
    EXPECT_TRUE(panel.Picture().isNull());
    // An assertion that stops the test, since the next line reads element 0.
    ASSERT_FALSE(panel.PropertyLines().empty());
    EXPECT_EQ(panel.PropertyLines()[0].Value, u"Plans");

    // ShowFile is not called again, so the panel must still know its file to draw the pages.
    panel.SetMode(pmPageLayout);
    EXPECT_TRUE(panel.PropertyLines().empty()) << "the whole file again";
    EXPECT_TRUE(HasDarkPixel(panel.Picture()));
}

// The password typed for the preview opens the same file right afterwards without a
// second question; another file previewed in between takes that place.
TEST_F(DocPreviewerTest, AnEncryptedFilePreviewedOpensWithoutASecondQuestion)
{
    // The fixture registers no writers, and this is the one test here that saves a document.
    RegisterRtfWriter();
    CountingPasswordHost passwords;
    ScopedService<FileCommandHost> installed(FileCommandHostSlot(), passwords);
    const WideString secret = platform::Utf8ToWide((root_ / "secret.cod").string());
    {
        // The block frees the source document before the preview, so everything after it works
        // from the saved file alone.
        std::unique_ptr<TDoc> doc = LoadMemory("{\\rtf1\\ansi Hidden words\\par}");
        SetDocumentPassword(*doc, "preview-secret");
        TDocSavingOptions options;
        options.Range = MainTextRange(*doc);
        options.Format = dfEncrypted;
        options.Flags = SaveFlagCopy;
        options.FileName = secret;
        ASSERT_TRUE(SaveDocument(*doc, options));
    }
    TDocPreviewer previewer;
    ASSERT_TRUE(previewer.LoadFile(secret, dfDetect));
    EXPECT_EQ(passwords.asked, 1);
    // A separate load, not through the previewer. The count staying at 1 shows that the password
    // was handed over and not asked for again.
    std::unique_ptr<TDoc> opened = LoadFileWithoutWindow(secret);
    ASSERT_TRUE(opened);
    EXPECT_EQ(DumpDocumentText(*opened), "Hidden words\n");
    EXPECT_EQ(passwords.asked, 1) << "answered by the preview's password";

    // The plain file needs no password, yet previewing it still displaces the remembered one, so
    // the next load of the secret file asks and the count goes from 1 to 2.
    ASSERT_TRUE(previewer.LoadFile(Put("plain.rtf", "Plain"), dfDetect));
    opened = LoadFileWithoutWindow(secret);
    EXPECT_EQ(passwords.asked, 2) << "the cache holds the last preview only";
}

} // namespace
