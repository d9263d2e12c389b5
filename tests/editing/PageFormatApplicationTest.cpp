// Page and section formats applied through the "Apply to" choices: the continuous breaks
// inserted where the target starts or ends inside a section, the breaks around a changed
// page turned into new-page breaks, and one undo step that gives the model back.
#include "FormatTestFixture.h"

#include "editing/sections/PageFormatApplication.h"
#include "editing/sections/SectionFormatOperations.h"

namespace {

class PageFormatApplicationTest : public FormatTestFixture
{
protected:
    static TSectionFormat TwoColumns()
    {
        TSectionFormat format{};
        format.ColumnCount = 2;
        format.EqualWidths = 1;
        format.ColumnGap = 720;
        format.LineBetween = kUnsetSectionValue;
        SetKeepBreakKind(format);
        return format;
    }
    static TPageSetup Width(int32_t width)
    {
        TPageSetup setup{};
        ClearPageSetup(setup);
        setup.PageWidth = width;
        return setup;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < doc->MainCount(); ++i)
            texts.push_back(Text(i));
        return texts;
    }
};

TEST_F(PageFormatApplicationTest, SectionFormatByChoice)
{
    struct Case
    {
        const char *name;
        TApplyTo applyTo;
        int32_t caretPar, caretOffset;         // or the selection's start
        int32_t selectEndPar, selectEndOffset; // -1: no selection
        std::vector<int32_t> columns;          // per section afterwards
        int32_t pars;                          // main-text paragraphs afterwards
    } cases[] = {
        {"whole document", atWholeDocument, 1, 1, -1, -1, {2}, 3},
        {"this point forward mid-paragraph", atThisPointForward, 1, 1, -1, -1, {1, 2}, 4},
        {"this point forward at a paragraph start", atThisPointForward, 1, 0, -1, -1, {1, 2}, 3},
        {"this point forward at the start", atThisPointForward, 0, 0, -1, -1, {2}, 3},
        {"selected paragraph", atSelectedText, 1, 0, 1, 3, {1, 2, 1}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc = NewDocumentWithWindow();
        Par("one");
        Par("two");
        Par("three");
        if (c.selectEndPar >= 0)
            Select(c.caretPar, c.caretOffset, c.selectEndPar, c.selectEndOffset);
        else
            SetPos(c.caretPar, c.caretOffset, doc->Caret);
        const std::string before = Model();
        TPageFormatChange change;
        change.ApplyTo = c.applyTo;
        change.What = pfSectionFormat;
        change.SectionFormat = TwoColumns();
        EXPECT_TRUE(ApplyPageFormat(*doc, change));
        doc->UpdateSectionRanges();
        std::vector<int32_t> columns;
        for (const TSection *section : doc->Sections())
            columns.push_back(section->Format.ColumnCount);
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(doc->MainCount(), c.pars);
        for (size_t i = 0; i + 1 < doc->Sections().size(); ++i)
            EXPECT_EQ(doc->Sections()[i]->Format.BreakFlag, sbContinuous) << i;
        EXPECT_EQ(HistoryCount(), 1);
        const std::string after = Model();
        Undo(*doc, true);
        EXPECT_EQ(Model(), before);
        Redo(*doc);
        EXPECT_EQ(Model(), after);
    }
}

// Note settings go to the sections of the target: "this point forward" from the middle of
// the text starts a section there and only it numbers its footnotes from 5, each page.
TEST_F(PageFormatApplicationTest, NoteSettingsByChoice)
{
    struct Case
    {
        const char *name;
        TApplyTo applyTo;
        int32_t caretPar;
        std::vector<int32_t> starts; // footnote start number per section afterwards
    } cases[] = {
        {"whole document", atWholeDocument, 1, {5}},
        {"this point forward", atThisPointForward, 1, {1, 5}},
        {"this section", atThisSection, 2, {5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc = NewDocumentWithWindow();
        Par("one");
        Par("two");
        Par("three");
        SetPos(c.caretPar, 0, doc->Caret);
        const std::string before = Model();
        TPageFormatChange change;
        change.ApplyTo = c.applyTo;
        change.What = pfNoteSettings;
        change.Notes.Footnotes = doc->Sections().front()->Footnotes;
        change.Notes.Footnotes.StartNumber = 5;
        change.Notes.Footnotes.Restart = nrEachPage;
        change.Notes.Endnotes = doc->Sections().front()->Endnotes;
        change.Notes.FootnoteMarks = doc->FootnoteReferenceFormat;
        change.Notes.EndnoteMarks = doc->EndnoteReferenceFormat;
        EXPECT_TRUE(ApplyPageFormat(*doc, change));
        doc->UpdateSectionRanges();
        std::vector<int32_t> starts;
        for (const TSection *section : doc->Sections()) {
            starts.push_back(section->Footnotes.StartNumber);
            EXPECT_EQ(section->Footnotes.Restart,
                      section->Footnotes.StartNumber == 5 ? nrEachPage : nrContinuous);
        }
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(HistoryCount(), 1);
        EXPECT_EQ(doc->History().UndoEntry()->Name, 59);
        const std::string after = Model();
        Undo(*doc, true);
        EXPECT_EQ(Model(), before);
        Redo(*doc);
        EXPECT_EQ(Model(), after);
    }
}

// A page setup that changes the page cannot start within a page: the continuous breaks
// before and after the target become new-page breaks. One that changes nothing of the
// page (line numbering) keeps them.
TEST_F(PageFormatApplicationTest, PageSetupTurnsTheBreaksAroundIntoNewPages)
{
    struct Case
    {
        const char *name;
        TPageSetup setup;
        uint8_t breaks; // of the first two sections afterwards
        int32_t width;  // of the middle section
    } cases[] = {
        {"width", Width(10000), sbNewPage, 10000},
        {"line numbers",
         [] {
             TPageSetup setup = Width(kUnsetPageSetupValue);
             setup.LineNumberStep = 1;
             return setup;
         }(),
         sbContinuous, 12240},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        doc = NewDocumentWithWindow();
        SectionBreak("one").Format.BreakFlag = sbContinuous;
        SectionBreak("two").Format.BreakFlag = sbContinuous;
        Par("three");
        SetPos(1, 1, doc->Caret);
        const std::string before = Model();
        TPageFormatChange change;
        change.ApplyTo = atThisSection;
        change.PageSetup = c.setup;
        EXPECT_TRUE(ApplyPageFormat(*doc, change));
        EXPECT_EQ(doc->Sections()[0]->Format.BreakFlag, c.breaks);
        EXPECT_EQ(doc->Sections()[1]->Format.BreakFlag, c.breaks);
        EXPECT_EQ(doc->Sections()[1]->PageSetup.PageWidth, c.width);
        EXPECT_EQ(doc->Sections()[0]->PageSetup.PageWidth, 12240);
        Undo(*doc, true);
        EXPECT_EQ(Model(), before);
    }
}

} // namespace
