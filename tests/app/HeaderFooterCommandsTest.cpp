// The header and footer commands on an opened document in its window: entering, typing
// into the page's header, switching to the footer, moving to the next page's one, Same as
// Previous, leaving; and the section-break kinds at the caret with their checked states.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/commands/format/HeaderFooterCommands.h"
#include "app/core/DocumentFormOf.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/undo/UndoRedo.h"
#include "editing/text/Typing.h"
#include "foundation/TMemory.h"

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class HeaderFooterCommandsTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        answer = mrYes;
        StartSession(dialogs_);
    }

    // Two sections: "Ab" ends the first with a next-page break, "cd" is the second.
    TDoc &OpenTwoSections(const std::string &file = "two.rtf")
    {
        TDoc &doc = Open(file, "{\\rtf1\\ansi Ab cd\\par}");
        doc.Caret = {0, 2};
        ExecuteCommand(kCmdInsertSectionBreakNextPage);
        doc.Caret = {0, 0};
        return doc;
    }

    TDoc &Open(const std::string &file, const std::string &bytes)
    {
        const std::string name = root_ + "/" + file;
        WriteFile(name, bytes);
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }

    static void Type(TDoc &doc, std::u16string_view text)
    {
        TMemory memory;
        memory.Append(text.data(), static_cast<int32_t>(text.size() * 2));
        TypeText(doc, memory, 0);
    }

    static std::string Slots(const TDoc &doc)
    {
        std::string out;
        for (const TSection *section : doc.Sections()) {
            for (ObjectHandle slot : section->HeaderFooter)
                out += slot == kNoHandle ? "-" : "x";
            out += "|";
        }
        return out;
    }

    // The text of the header each section shows (its own or, walking back, an earlier
    // section's), one byte a character, marks left out.
    static std::string ShownHeaders(TDoc &doc)
    {
        std::string out;
        const std::vector<TSection *> &sections = doc.Sections();
        for (size_t i = 0; i < sections.size(); ++i) {
            size_t from = i + 1;
            while (from > 0 && sections[from - 1]->HeaderFooter[hfOddHeader] == kNoHandle)
                --from;
            TTextRange range;
            if (from > 0 &&
                GetFieldRange(doc, sections[from - 1]->HeaderFooter[hfOddHeader], range)) {
                for (int32_t p = range.Start.Par; p <= range.End.Par; ++p) {
                    const TPar &par = *doc.ParagraphAt(p);
                    for (int32_t c = 0; c < par.Length(); ++c)
                        if (par.CharAt(c) >= u' ')
                            out += static_cast<char>(par.CharAt(c));
                }
            }
            out += "|";
        }
        return out;
    }

private:
    ScriptedFileDialogs dialogs_;
};

TEST_F(HeaderFooterCommandsTest, EnterTypeSwitchShowNextCopyAndLeave)
{
    TDoc &doc = OpenTwoSections();
    ASSERT_EQ(doc.Sections().size(), 2u);
    const std::string before = Slots(doc);
    const int32_t history = doc.History().Count();
    const int32_t index = doc.History().Index();

    ExecuteCommand(kCmdHeaderFooter);
    ASSERT_NE(doc.EditedHeaderFooter, kNoHandle);
    EXPECT_EQ(HeaderFooterCommandState(kCmdHeaderFooter), 1);
    EXPECT_EQ(Slots(doc), "xxxxxx|------|");
    EXPECT_EQ(doc.History().Count(), history + 1);
    EXPECT_TRUE(IsCommandEnabled(kCmdSwitchBetweenHeaderAndFooter));
    EXPECT_FALSE(IsCommandEnabled(kCmdSameAsPrevious)) << "page 0 is in the first section";

    Type(doc, u"Top");
    const ObjectHandle header = doc.EditedHeaderFooter;
    ExecuteCommand(kCmdSwitchBetweenHeaderAndFooter);
    EXPECT_NE(doc.EditedHeaderFooter, header);
    const ObjectHandle footer = doc.EditedHeaderFooter;

    ExecuteCommand(kCmdShowNext);
    EXPECT_EQ(doc.EditedPage, 1) << "the next section's page, sharing the footer";
    EXPECT_EQ(doc.EditedHeaderFooter, footer);
    EXPECT_EQ(HeaderFooterCommandState(kCmdSameAsPrevious), 1);
    ASSERT_TRUE(IsCommandEnabled(kCmdSameAsPrevious));

    ExecuteCommand(kCmdSameAsPrevious);
    EXPECT_TRUE(messages.empty()) << "making a copy asks nothing";
    EXPECT_EQ(Slots(doc), "xxxxxx|---x--|");
    EXPECT_EQ(HeaderFooterCommandState(kCmdSameAsPrevious), 0);

    ExecuteCommand(kCmdCloseHeaderFooter);
    EXPECT_EQ(doc.EditedHeaderFooter, kNoHandle);
    EXPECT_EQ(HeaderFooterCommandState(kCmdHeaderFooter), 0);
    EXPECT_FALSE(IsCommandEnabled(kCmdSwitchBetweenHeaderAndFooter));

    while (doc.History().Index() > index)
        ExecuteCommand(kCmdUndo);
    EXPECT_EQ(Slots(doc), before);
}

TEST_F(HeaderFooterCommandsTest, SectionBreakKindsAtTheCaret)
{
    TDoc &doc = OpenTwoSections();
    for (TCommandId id = kCmdFirstSectionBreakKind; id <= kCmdLastSectionBreakKind; ++id) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(IsCommandEnabled(id));
        ExecuteCommand(id);
        EXPECT_EQ(doc.Sections()[0]->Format.BreakFlag, id - kCmdFirstSectionBreakKind);
        for (TCommandId other = kCmdFirstSectionBreakKind; other <= kCmdLastSectionBreakKind;
             ++other)
            EXPECT_EQ(HeaderFooterCommandState(other), other == id ? 1 : 0) << other;
    }
    doc.Caret = {1, 0};
    EXPECT_FALSE(IsCommandEnabled(kCmdFirstSectionBreakKind)) << "the last paragraph ends none";
}

// Deleting the break between two sections leaves one, with the column count of the
// section the command keeps; one undo brings both back.
TEST_F(HeaderFooterCommandsTest, DeletingASectionBreakKeepsTheNamedSectionsProperties)
{
    struct Case
    {
        TCommandId id;
        int32_t columns;
    } cases[] = {{kCmdDeleteSectionBreakAndMergeNextSectionIntoPreviousOne, 2},
                 {kCmdDeleteSectionBreakAndMergePreviousSectionIntoNextOne, 1}};
    TDoc &doc = OpenTwoSections();
    doc.Sections()[0]->Format.ColumnCount = 2;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(IsCommandEnabled(c.id));
        ExecuteCommand(c.id);
        ASSERT_EQ(doc.Sections().size(), 1u);
        EXPECT_EQ(doc.Sections()[0]->Format.ColumnCount, c.columns);
        EXPECT_EQ(doc.ParagraphCount(), 2) << "the text before the break keeps its paragraph";
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(doc.Sections().size(), 2u);
        EXPECT_EQ(doc.Sections()[0]->Format.ColumnCount, 2);
    }
    doc.Caret = {1, 0};
    EXPECT_FALSE(IsCommandEnabled(kCmdDeleteSectionBreakAndMergeNextSectionIntoPreviousOne));
}

// Whether the second section shares the first one's header or has its own copy, edited or
// emptied, outlasts saving as RTF and opening the file again; of the first section's six
// slots only the header has text, so only it is written.
TEST_F(HeaderFooterCommandsTest, SameAsPreviousSurvivesSavingAndOpeningAgain)
{
    enum class Copy
    {
        None,
        Edited,
        Emptied
    };
    struct Case
    {
        const char *what;
        Copy copy;
        const char *reopened; // the slots after opening the saved file
        const char *shown;
    } cases[] = {
        {"shared", Copy::None, "-x----|------|", "Top|Top|"},
        {"own copy", Copy::Edited, "-x----|-x----|", "Top|2Top|"},
        {"own copy emptied", Copy::Emptied, "-x----|-x----|", "Top||"},
    };
    int run = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = "shared" + std::to_string(++run) + ".rtf";
        TDoc &doc = OpenTwoSections(file);
        ExecuteCommand(kCmdHeaderFooter);
        Type(doc, u"Top");
        ExecuteCommand(kCmdShowNext);
        ASSERT_EQ(doc.EditedPage, 1);
        if (c.copy != Copy::None) {
            ExecuteCommand(kCmdSameAsPrevious);
            ASSERT_NE(doc.Sections()[1]->HeaderFooter[hfOddHeader], kNoHandle);
        }
        if (c.copy == Copy::Edited)
            Type(doc, u"2");
        if (c.copy == Copy::Emptied) {
            TTextRange range;
            ASSERT_TRUE(GetFieldRange(doc, doc.EditedHeaderFooter, range));
            doc.Selection().SetRange(range.Start.Par, 0, range.Start.Par, 3);
            doc.Caret = {range.Start.Par, 3};
            ExecuteCommand(kCmdDelete);
        }
        ExecuteCommand(kCmdCloseHeaderFooter);
        const std::string shown = ShownHeaders(doc);
        EXPECT_EQ(shown, c.shown);
        ExecuteCommand(kCmdSaveDocument);
        const std::string saved = ReadFile(root_ + "/" + file);

        TDoc &again = Open("again-" + file, saved);
        EXPECT_EQ(Slots(again), c.reopened) << saved;
        EXPECT_EQ(ShownHeaders(again), shown) << saved;
    }
}

} // namespace

// While a header is edited, Show/Hide document text takes the document's text off the
// pages and brings it back; the command is checked while the text is hidden and needs
// header editing.
TEST_F(HeaderFooterCommandsTest, ShowHideDocumentTextWhileEditingAHeader)
{
    TDoc &doc = Open("text.rtf", "{\\rtf1\\ansi A line of document text\\par}");
    EXPECT_FALSE(IsCommandEnabled(kCmdShowHideDocumentText)) << "only while editing";
    ExecuteCommand(kCmdHeaderFooter);
    ASSERT_NE(doc.EditedHeaderFooter, kNoHandle);
    TDocForm &form = *DocumentFormOf(doc);
    form.resize(700, 500);
    auto picture = [&form] {
        QApplication::processEvents();
        return form.grab().toImage();
    };
    // Pixels that differ: the blinking caret accounts for a few dozen at most.
    auto differing = [](const QImage &a, const QImage &b) {
        int count = 0;
        for (int y = 0; y < std::min(a.height(), b.height()); ++y)
            for (int x = 0; x < std::min(a.width(), b.width()); ++x)
                count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        return count;
    };
    const QImage shown = picture();
    ASSERT_TRUE(IsCommandEnabled(kCmdShowHideDocumentText));
    EXPECT_EQ(GetCommandState(kCmdShowHideDocumentText), 0);
    ExecuteCommand(kCmdShowHideDocumentText);
    EXPECT_EQ(GetCommandState(kCmdShowHideDocumentText), 1);
    EXPECT_GT(differing(picture(), shown), 100) << "the text went";
    ExecuteCommand(kCmdShowHideDocumentText);
    EXPECT_EQ(GetCommandState(kCmdShowHideDocumentText), 0);
    EXPECT_LT(differing(picture(), shown), 60);
    ExecuteCommand(kCmdCloseHeaderFooter);
}
