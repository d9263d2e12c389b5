// A footnote referenced from a table cell is laid out with the page's other notes, below
// the text of the column, never inside the table that holds its reference.
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"

#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"
#include "support/HeadlessDocumentServices.h"

namespace {

class NotesInTablesTest : public LoadTest
{
protected:
    NotesInTablesTest()
    {
        // Comes before the services are made. They are held by pointer for this reason: a plain
        // member would be constructed before this body runs.
        FontRegistryEnvironment::Ensure();
        services = std::make_unique<HeadlessDocumentServices>();
    }

    std::unique_ptr<HeadlessDocumentServices> services; // needs the font registry
};

TEST_F(NotesInTablesTest, ANoteReferencedFromACellGoesToTheColumnsNotes)
{
    // The outer \chftn is the reference in the text, the inner one the number at the start of the
    // note itself.
    const std::string note = "\\chftn{\\footnote\\chftn N}";
    struct Case
    {
        const char *name;
        std::string body;
    } cases[] = {
        {"first cell", "\\trowd\\cellx3000\\cellx6000\\pard\\intbl a" + note +
                           "\\cell b\\cell\\row\\pard after\\par"},
        {"last row, second cell", "\\trowd\\cellx3000\\cellx6000\\pard\\intbl a\\cell b\\cell\\row"
                                  "\\trowd\\cellx3000\\cellx6000\\pard\\intbl c\\cell d" +
                                      note + "\\cell\\row\\pard after\\par"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        std::unique_ptr<TDoc> doc = LoadMemory("{\\rtf1\\ansi " + c.body + "}", &ok);
        ASSERT_TRUE(ok);
        PaginateAll(*doc);

        // Each case has one note, so the first paragraph of the footnote story is that note's.
        const TPar *notePar = doc->ParagraphAt(doc->StoryFirstPar(spFootnotes));
        ASSERT_FALSE(notePar->Lines().empty()) << "the note is laid out";
        const TBox *notesBox = notePar->Lines().front()->Box;
        // Climbs from the box of the note's first line to the nearest box that holds a story,
        // ending with null if there is none.
        while (notesBox && !(notesBox->Flags & kBoxStory))
            notesBox = notesBox->Parent;
        ASSERT_NE(notesBox, nullptr);
        EXPECT_EQ(notesBox->Story, spFootnotes);
        ASSERT_NE(notesBox->Parent, nullptr);
        EXPECT_TRUE(notesBox->Parent->Flags & kBoxColumn) << "the notes belong to the column";
        // Goes on up to the root, because a column could itself lie inside a cell and the check of
        // the direct parent would not show it.
        for (const TBox *box = notesBox; box; box = box->Parent)
            EXPECT_TRUE(box->Kind != bkCell && box->Kind != bkTable) << "not inside the table";
    }
}

} // namespace
