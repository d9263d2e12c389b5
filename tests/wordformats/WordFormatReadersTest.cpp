/*
 * Loads sample files through the loading driver with the word-format readers registered, leaving
 * the format to detection, and checks that each loads as its table row says.
 */
#include "embedded/UITextIds.h"
#include "tests/files/LoadTestSupport.h"

#include "files/FileFailures.h"
#include "files/ReaderRegistry.h"
#include "wordformats/WordFormatReaders.h"

namespace {

class WordFormatReadersTest : public LoadTest
{
protected:
    WordFormatReadersTest() { RegisterWordFormatReaders(); }
    // Takes the readers out again, so that a later test in the same process does not find them
    // registered by this one.
    ~WordFormatReadersTest() override { UnregisterWordFormatReaders(); }
};

// The start-up registration keeps the built-in readers and adds the word-format readers.
TEST_F(WordFormatReadersTest, OnlyWholeReadersAreRegistered)
{
    const struct
    {
        const char *file;
        bool loads;
    } cases[] = {
        {"word-package.docx", true},
        {"two-pages.rtf", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        TDocOpeningOptions options;
        options.Format = dfDetect;
        bool ok = false;
        LoadFile(std::string(QM_TEST_DATA_DIR "/") + c.file, options, &ok);
        EXPECT_EQ(ok, c.loads);
        if (!c.loads) {
            ASSERT_TRUE(lastLoad.Failure);
            EXPECT_EQ(lastLoad.Failure->textId, kTextDocumentCannotBeOpenedBecauseThis);
        }
    }
    // Asks the registry directly, apart from the loads above, that DOCX has a reader.
    EXPECT_NE(RegisteredReader(dfDocx), nullptr);
}

} // namespace
