// Batch conversion on real folders: which files are listed, the tree reproduced under the
// destination, one password for a whole encrypted batch, and sources never overwritten.
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/LoadTestSupport.h"
#include "tests/output/EpubPackageCheck.h"

#include "files/DocumentFileState.h"
#include "files/EncryptionPasswords.h"
#include "files/FileCommandHost.h"
#include "files/rtf/RtfWriter.h"
#include "files/text/PlainTextWriter.h"
#include "output/BatchConversion.h"
#include "platform/Unicode.h"
#include "support/HeadlessDocumentServices.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Initialising this pointer at namespace scope is what registers the environment before the tests
// run. GoogleTest then owns the object, so it must not be deleted here; nothing reads the
// variable, hence maybe_unused.
[[maybe_unused]] ::testing::Environment *const fontRegistry =
    ::testing::AddGlobalTestEnvironment(new FontRegistryEnvironment);

class CountingPasswordHost : public FileCommandHost
{
public:
    bool AskPasswordForSaving(TDoc &doc) override
    {
        // Counted before the answer is looked at, so a refused request counts as well.
        ++asked;
        if (!answer)
            return false;
        SetDocumentPassword(doc, "secret");
        return true;
    }
    int asked = 0;
    bool answer = true;
};

// Reads in binary so bytes compare unchanged. A missing file gives an empty string just as an
// empty one does, so a caller checking that some text is absent must also check that something was
// read.
std::string ReadAll(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class BatchConversionTest : public LoadTest
{
protected:
    BatchConversionTest()
    {
        // The font registry is set up before the services are constructed; services_ is an
        // optional so that its construction can wait for this point.
        FontRegistryEnvironment::Ensure();
        services_.emplace();
        RegisterRtfWriter();
        RegisterPlainTextWriter();
        // The process id keeps test programs running at the same time apart. Tests in one process
        // reuse the name, so the folder is cleared first in case an earlier run left files in it.
        root_ = fs::temp_directory_path() / ("qm-batch-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~BatchConversionTest() override { fs::remove_all(root_); }

    // Writes a one-paragraph RTF file whatever the extension says, so a .doc or .txt made here
    // still holds RTF bytes. Missing parent folders are created.
    void Put(const std::string &relative, const std::string &text)
    {
        const fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << "{\\rtf1\\ansi " << text << "\\par}";
    }

    // Each number in types is an index into Types. As the tests use them, type 0 lists .rtf and 5
    // lists .txt, while destination 0 writes .rtf, 3 writes .cod and 4 writes .txt.
    TBatchRequest Request(std::initializer_list<int> types, int destination, bool subfolders)
    {
        TBatchRequest request;
        for (int type : types)
            request.Types[static_cast<size_t>(type)] = true;
        request.SourceFolder = platform::Utf8ToWide((root_ / "src").string());
        request.DestFolder = platform::Utf8ToWide((root_ / "out").string());
        request.Subfolders = subfolders;
        request.Destination = destination;
        return request;
    }

    // Turns full paths into ones relative to root_, so root_/src/a.doc compares as "src/a.doc"
    // whatever the temporary folder is called.
    std::vector<std::string> Names(const std::vector<WideString> &files)
    {
        std::vector<std::string> names;
        for (const WideString &file : files)
            names.push_back(
                fs::path(platform::WideToUtf8(file)).lexically_relative(root_).string());
        return names;
    }

    std::optional<HeadlessDocumentServices> services_;
    CountingPasswordHost passwords_;
    // Declared after passwords_, so it is destroyed first and the host it refers to outlives it.
    // Keep this order.
    ScopedService<FileCommandHost> installedHost_{FileCommandHostSlot(), passwords_};
    fs::path root_;
};

TEST_F(BatchConversionTest, TypesAreMatchedByTheirExactExtension)
{
    Put("src/a.doc", "a");
    Put("src/b.docx", "b");
    Put("src/c.rtf", "c");
    Put("src/.hidden.doc", "h");
    std::vector<WideString> files;
    // No value means the request was accepted. c.rtf is left out because type 0 is not set, and
    // .hidden.doc is left out although its extension matches.
    EXPECT_EQ(ValidateBatchInput(Request({1, 2}, 0, true), files), std::nullopt);
    EXPECT_EQ(Names(files), (std::vector<std::string>{"src/a.doc", "src/b.docx"}));
    // Two refusals are told apart: no type set at all gives 2471, while a set type that no file
    // matches, such as 3 here, gives 2472.
    const auto none = ValidateBatchInput(Request({}, 0, true), files);
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->textId, 2471);
    const auto empty = ValidateBatchInput(Request({3}, 0, true), files);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->textId, 2472);
}

TEST_F(BatchConversionTest, TheTreeIsReproducedOnlyWithSubfolders)
{
    Put("src/a.rtf", "Top");
    Put("src/sub/deeper/b.rtf", "Deep");
    Put("src/.git/c.rtf", "Hidden");
    for (const bool subfolders : {false, true}) {
        // Without this, files from the first pass could satisfy or break the checks of the second.
        fs::remove_all(root_ / "out");
        std::vector<WideString> files;
        const TBatchRequest request = Request({0}, 4, subfolders);
        ASSERT_EQ(ValidateBatchInput(request, files), std::nullopt);
        std::vector<int32_t> statusIds;
        const TBatchOutcome outcome = RunBatchConversion(
            request, files, [&](const UserMessage &m) { statusIds.push_back(m.textId); });
        // Only src/a.rtf counts without subfolders; src/sub/deeper/b.rtf makes it two with them.
        // The file under .git is listed in neither pass.
        EXPECT_EQ(outcome.Converted, subfolders ? 2 : 1);
        // The status callback is expected once per listed file.
        EXPECT_EQ(statusIds.size(), files.size());
        EXPECT_NE(ReadAll(root_ / "out/a.txt").find("Top"), std::string::npos);
        EXPECT_EQ(fs::exists(root_ / "out/sub/deeper/b.txt"), subfolders);
        EXPECT_FALSE(fs::exists(root_ / "out/.git"));
    }
    // An ePub destination writes a package per document.
    std::vector<WideString> files;
    const TBatchRequest epub = Request({0}, kBatchDestinationEpub, false);
    ASSERT_EQ(ValidateBatchInput(epub, files), std::nullopt);
    EXPECT_EQ(RunBatchConversion(epub, files, {}).Converted, 1);
    EXPECT_TRUE(CheckEpubStructure(ReadEpubPackage((root_ / "out/a.epub").string())).empty());
}

TEST_F(BatchConversionTest, OnePasswordForTheWholeEncryptedBatch)
{
    for (int i = 0; i < 10; ++i)
        Put("src/d" + std::to_string(i) + ".rtf", "Doc " + std::to_string(i));
    std::vector<WideString> files;
    const TBatchRequest request = Request({0}, 3, false);
    ASSERT_EQ(ValidateBatchInput(request, files), std::nullopt);
    passwords_.answer = false;
    TBatchOutcome outcome = RunBatchConversion(request, files, {});
    // Refusing the password ends the whole batch before the first file is written, rather than
    // skipping one document.
    EXPECT_TRUE(outcome.Stopped);
    EXPECT_EQ(outcome.Converted, 0);
    EXPECT_FALSE(fs::exists(root_ / "out/d0.cod"));
    passwords_.answer = true;
    // The refused run already raised the count, so it starts again from zero for the check of a
    // single question over ten documents.
    passwords_.asked = 0;
    outcome = RunBatchConversion(request, files, {});
    EXPECT_EQ(outcome.Converted, 10);
    EXPECT_EQ(passwords_.asked, 1);
    for (int i = 0; i < 10; ++i) {
        const std::string bytes = ReadAll(root_ / ("out/d" + std::to_string(i) + ".cod"));
        // Needed beside the next check: ReadAll gives an empty string for a missing file, and that
        // would pass the search for absent text.
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(bytes.find("Doc "), std::string::npos) << i; // not in the clear
    }
}

TEST_F(BatchConversionTest, ASourceIsNeverOverwritten)
{
    Put("src/a.rtf", "Original");
    Put("src/b.txt", "x");
    TBatchRequest request = Request({0, 5}, 0, false);
    // With source and destination the same, a.rtf converted to RTF would land on itself and is
    // left out, while b.txt gets a new name and goes through.
    request.DestFolder = request.SourceFolder;
    std::vector<WideString> files;
    ASSERT_EQ(ValidateBatchInput(request, files), std::nullopt);
    const std::string before = ReadAll(root_ / "src/a.rtf");
    const TBatchOutcome outcome = RunBatchConversion(request, files, {});
    EXPECT_EQ(outcome.LeftOut, 1);
    EXPECT_EQ(outcome.Converted, 1); // b.txt becomes b.rtf beside it
    EXPECT_EQ(ReadAll(root_ / "src/a.rtf"), before);
    EXPECT_TRUE(fs::exists(root_ / "src/b.rtf"));
}

// Batch loads complete their documents as an open window does: a last paragraph without
// its mark is kept, not dropped on the way to the result.
TEST_F(BatchConversionTest, AnUnendedLastParagraphIsConverted)
{
    // These files are not made with Put, which ends its text with \par and would close the very
    // paragraph that has to stay open.
    fs::create_directories(root_ / "src");
    std::ofstream(root_ / "src/a.rtf", std::ios::binary) << "{\\rtf1\\ansi first\\par last words}";
    std::ofstream(root_ / "src/b.txt", std::ios::binary) << "one\ntwo";
    const TBatchRequest request = Request({0, 5}, 4, false);
    std::vector<WideString> files;
    ASSERT_EQ(ValidateBatchInput(request, files), std::nullopt);
    EXPECT_EQ(RunBatchConversion(request, files, {}).Converted, 2);
    EXPECT_NE(ReadAll(root_ / "out/a.txt").find("last words"), std::string::npos);
    EXPECT_NE(ReadAll(root_ / "out/b.txt").find("two"), std::string::npos);
}

} // namespace
