/*
 * Saves the selected part of a document to a file of its own and checks that nothing outside the
 * selection gets there. The source document must come out with its path unchanged and the saving
 * flag off. A save that fails must leave nothing behind.
 */
#include "ServicesTestFixture.h"

#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "files/FileCommandHost.h"
#include "files/SaveStateFlags.h"
#include "services/files/SelectionSaving.h"

#include <filesystem>

namespace {

class SelectionSavingTest : public ServicesTest
{
protected:
    std::string Read(const std::string &path) const
    {
        // A file that cannot be opened reads as an empty string, so the search for "beta" then
        // fails.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(SelectionSavingTest, TheSelectedTextIsWrittenWholeOrNotAtAll)
{
    const WideString source = WriteDocument("source.rtf", Rtf("Alpha beta\\par Gamma"));
    TemplateDocument opened = OpenTemplateDocument(source);
    ASSERT_TRUE(opened);
    TDoc &doc = *opened.Get();
    // Offsets 6 to 10 of "Alpha beta" cover "beta"; "Gamma" is in the next paragraph.
    doc.Selection().SetRange(0, 6, 0, 10);
    const std::string target = root_ + "/part.rtf";
    EXPECT_TRUE(SaveSelectionToFile(doc, W(target), dfRtf));
    const std::string written = Read(target);
    EXPECT_NE(written.find("beta"), std::string::npos) << written;
    EXPECT_EQ(written.find("Alpha"), std::string::npos) << written;
    EXPECT_EQ(written.find("Gamma"), std::string::npos) << written;
    EXPECT_EQ(doc.Path(), source);
    EXPECT_FALSE(doc.StateFlag(sfSavingSelection));

    // A folder that does not exist: the question after the failure is cancelled.
    const std::string nowhere = root_ + "/missing/part.rtf";
    EXPECT_FALSE(SaveSelectionToFile(doc, W(nowhere), dfRtf));
    EXPECT_FALSE(std::filesystem::exists(root_ + "/missing"));
    EXPECT_EQ(doc.Path(), source);
}

} // namespace
