// Automatic footnote numbers on real pages: counted on through the document, again in
// every section that restarts them, or again on every page, where only the layout knows
// which notes share a page.
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"

#include "document/fields/TField.h"
#include "document/notes/NoteNumberText.h"
#include "document/notes/NoteSelection.h"
#include "layout/Pagination.h"
#include "platform/Unicode.h"
#include "support/HeadlessDocumentServices.h"

#include <string>
#include <vector>

namespace {

class NoteNumbersOnPagesTest : public LoadTest
{
protected:
    NoteNumbersOnPagesTest()
    {
        FontRegistryEnvironment::Ensure();
        services = std::make_unique<HeadlessDocumentServices>();
    }

    // The mark texts of the footnote references, first to last.
    static std::vector<std::string> Marks(TDoc &doc)
    {
        std::vector<std::string> marks;
        for (ObjectHandle note : CollectNotes(doc, spFootnotes)) {
            const TField *reference = doc.Field(ReferenceOfNote(doc, note));
            marks.push_back(reference ? platform::WideToUtf8(reference->MarkText) : "none");
        }
        return marks;
    }

    std::unique_ptr<HeadlessDocumentServices> services; // needs the font registry
};

TEST_F(NoteNumbersOnPagesTest, NumbersRestartAsTheSectionSays)
{
    const std::string note = "\\chftn{\\footnote\\chftn N}";
    struct Case
    {
        const char *name;
        std::string body;
        std::vector<std::string> marks;
    } cases[] = {
        {"continuous",
         "a" + note + "\\par b" + note + "\\par\\page c" + note + "\\par",
         {"1", "2", "3"}},
        {"each page",
         "\\sftnrstpg a" + note + "\\par b" + note + "\\par\\page c" + note + "\\par d" + note +
             "\\par",
         {"1", "2", "1", "2"}},
        {"each page from 3",
         "\\sftnrstpg\\sftnstart3 a" + note + "\\par\\page b" + note + "\\par",
         {"3", "3"}},
        {"each page, one page", "\\sftnrstpg a" + note + "\\par b" + note + "\\par", {"1", "2"}},
        {"each section",
         "\\sftnrestart a" + note + "\\sect\\sectd\\sftnrestart b" + note + "\\par",
         {"1", "1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        std::unique_ptr<TDoc> doc = LoadMemory("{\\rtf1\\ansi " + c.body + "}", &ok);
        ASSERT_TRUE(ok);
        PaginateAll(*doc);
        EXPECT_EQ(Marks(*doc), c.marks);
        // Laid out again from the start, the numbers stay.
        ClearPages(*doc);
        PaginateAll(*doc);
        EXPECT_EQ(Marks(*doc), c.marks);
    }
}

} // namespace
