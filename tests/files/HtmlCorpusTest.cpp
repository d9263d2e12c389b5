// HTML made once from the DOCX corpus by a converter packaged by Debian (kept as
// fixtures) reads without failure into text. With QM_HTML_TEXT_OUT set, the text of each
// file is written there, to be compared with the corpus reference texts.
#include "HtmlTestSupport.h"

#include "editing/DocumentEditingAnswers.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class HtmlCorpusTest : public HtmlLoadTest
{
protected:
    DocumentEditingAnswers editing_;
    ScopedDocumentEditing installedEditing_{editing_};
};

TEST_F(HtmlCorpusTest, EveryFixtureReadsIntoText)
{
    const std::filesystem::path folder =
        std::filesystem::path(QM_TEST_DATA_DIR) / "html" / "corpus";
    const char *out = std::getenv("QM_HTML_TEXT_OUT");
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream html;
        html << file.rdbuf();
        auto doc = LoadBytes(CfHtml(html.str()));
        EXPECT_TRUE(lastLoad.Succeeded) << entry.path();
        ++files;
        if (out)
            std::ofstream(std::filesystem::path(out) / (entry.path().stem().string() + ".txt"))
                << DumpDocumentText(*doc);
    }
    EXPECT_GT(files, 100);
}

} // namespace
