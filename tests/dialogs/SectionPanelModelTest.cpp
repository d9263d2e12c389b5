// The Sections page's model on a document with a window, so that its changes are
// committed and undoable: the switches are one undo step each, the hints name what a link
// does, and the section links choose a section.
#include "dialogs/board/SectionPanelModel.h"
#include "document/TSection.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "document/undo/EditStateFlags.h"
#include "foundation/settings/TOptionsHolder.h"
#include "layout/Pagination.h"
#include "support/HeadlessDocumentServices.h"
#include "tests/editing/TextOpsFixture.h"
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/LoadTestSupport.h"

namespace {

class SectionPanelModelTest : public TextOpsTest
{
protected:
    SectionPanelModelTest()
    {
        Par("one{23=2}");
        savedGroups = GetOptionsHolder().General.CBCats;
    }
    ~SectionPanelModelTest() override
    {
        GetOptionsHolder().General.CBCats = savedGroups;
        doc.reset(); // its pages go while the layout services are there
    }

    const TPageSetup &Setup() const { return doc->Sections().front()->PageSetup; }

    // Headers are looked up on laid-out pages.
    struct Fonts
    {
        Fonts() { FontRegistryEnvironment::Ensure(); }
    } fonts;
    HeadlessDocumentServices services;
    TSectionPanelModel model;
    PackedBytes savedGroups{};
    int32_t chosen = -1;
};

TEST_F(SectionPanelModelTest, MirrorMarginsSwitchIsOneUndoStep)
{
    const int32_t before = doc->History().Count();
    ASSERT_EQ(Setup().MirrorMargins, 0);
    EXPECT_FALSE(model.Click(*doc, 0, kSectionLinkMirrorMargins, chosen));
    EXPECT_EQ(Setup().MirrorMargins, 1);
    EXPECT_EQ(doc->History().Count(), before + 1);
    Undo();
    EXPECT_EQ(Setup().MirrorMargins, 0);
    model.Click(*doc, 0, kSectionLinkFirstPage, chosen);
    EXPECT_EQ(Setup().DifferentFirstPage, 1);
    EXPECT_EQ(doc->History().Count(), before + 1);
}

TEST_F(SectionPanelModelTest, HintsNameTheSectionAndTheHeaderOrFooter)
{
    const std::pair<int32_t, const char *> cases[] = {
        {kSectionLinkSection, "Click to highlight Section 1"},
        {kSectionLinkSection + 2, "Click to highlight Section 3"},
        {kSectionLinkHeaderFooter + kHeaderFooterActions * hfOddHeader + hfaCreate,
         "Click to create header for highlighted section"},
        {kSectionLinkHeaderFooter + kHeaderFooterActions * hfFirstFooter + hfaDelete,
         "Click to delete footer"},
        {kSectionLinkHeaderFooter + kHeaderFooterActions * hfEvenFooter + hfaCreateOwn,
         "Click to create own footer for highlighted section"},
        {kSectionLinkMargins, "Click to change page margins of highlighted section"},
        {kSectionLinkMirrorMargins, ""},
    };
    for (const auto &[number, hint] : cases)
        EXPECT_EQ(TSectionPanelModel::Hint(number), QString::fromUtf8(hint)) << number;
}

TEST_F(SectionPanelModelTest, SectionLinksChooseAndGroupLinksToggle)
{
    EXPECT_TRUE(model.Click(*doc, -1, kSectionLinkSection, chosen));
    EXPECT_EQ(chosen, 0);
    EXPECT_FALSE(model.Click(*doc, 0, kSectionLinkSection + 1, chosen)) << "there is one section";
    TSectionPanelModel::CollapseAll();
    model.Click(*doc, 0, sgColumns, chosen);
    EXPECT_EQ(TSectionPanelModel::CurrentSettings().ExpandedGroups, 1 << sgColumns);
}

// Creating a first-page header while its switch is off asks first: No changes nothing,
// Yes switches it on as one undo step and creates the header as another.
TEST_F(SectionPanelModelTest, AFirstPageHeaderAsksForItsSwitch)
{
    std::vector<QString> asked;
    bool answer = false;
    model.Ask = [&](const QString &question) {
        asked.push_back(question);
        return answer;
    };
    const int32_t create =
        kSectionLinkHeaderFooter + kHeaderFooterActions * hfFirstHeader + hfaCreate;
    const int32_t before = doc->History().Count();
    model.Click(*doc, 0, create, chosen);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].startsWith(
        "You need to activate \"Different header and footer on the first page of "
        "Section 1\" before a First Page header can be created."));
    EXPECT_EQ(Setup().DifferentFirstPage, 0);
    EXPECT_EQ(doc->History().Count(), before) << "No changes nothing";
    answer = true;
    model.Click(*doc, 0, create, chosen);
    EXPECT_EQ(Setup().DifferentFirstPage, 1);
    EXPECT_EQ(doc->History().Count(), before + 2) << "the switch, then the header";
    EXPECT_NE(doc->Sections().front()->HeaderFooter[hfFirstHeader], kNoHandle);
    model.Click(*doc, 0, kSectionLinkHeaderFooter + kHeaderFooterActions * hfOddHeader + hfaCreate,
                chosen);
    EXPECT_EQ(asked.size(), 2u) << "an odd-page header needs no switch";
}

// In print layout the report notes a header with text that no page shows: a first-page
// header while the first page is not different. Once it is, the note goes.
TEST_F(SectionPanelModelTest, AHeaderNoPageUsesIsNoted)
{
    FontRegistryEnvironment::Ensure();
    HeadlessDocumentServices layout;
    const ObjectHandle header = doc->AddField(std::make_unique<TField>(fkHeaderFooter));
    Par("{28=" + std::to_string(header) + "}Title{29=" + std::to_string(header) + "}{23=2}",
        spHeadersFooters);
    doc->SetStateFlag(sfFieldPositionsStale, true);
    doc->Sections().front()->HeaderFooter[hfFirstHeader] = header;
    const QString note =
        QString::fromUtf8("currently, none of the document pages use this header.");
    const auto report = [this] {
        return BuildSectionReport(*doc, 0, TSectionPanelModel::CurrentSettings(*doc));
    };
    ASSERT_EQ(doc->ViewMode(), vmPrintLayout);
    EXPECT_TRUE(report().contains(note));
    doc->Sections().front()->PageSetup.DifferentFirstPage = 1;
    ClearPages(*doc);
    EXPECT_FALSE(report().contains(note));
    // Outside print layout nothing is said of it.
    doc->Sections().front()->PageSetup.DifferentFirstPage = 0;
    doc->SetViewMode(vmDraft);
    EXPECT_FALSE(report().contains(note));
    doc.reset(); // its lines and pages go before the layout services that made them
}

// The paper, margins and line-number links edit a copy of the section's page setup in
// their dialog; a change is one "format sections" step, OK unchanged or Cancel is none.
// The dialog opens on the tab the link names.
TEST_F(SectionPanelModelTest, PageAndLineNumberLinksWriteTheEditedCopyOnce)
{
    std::vector<int32_t> tabs;
    bool ok = true;
    int32_t width = Setup().PageWidth;
    model.EditPageSetup = [&](TPageSetup &setup, int32_t tab) {
        tabs.push_back(tab);
        setup.PageWidth = width;
        return ok;
    };
    model.EditLineNumbers = [&](TPageSetup &setup) {
        setup.LineNumberStep = 5;
        return ok;
    };
    const int32_t before = doc->History().Count();
    const int32_t original = width;
    model.Click(*doc, 0, kSectionLinkPaper, chosen);
    EXPECT_EQ(doc->History().Count(), before) << "OK with nothing changed records nothing";
    width = original + 1440;
    ok = false;
    model.Click(*doc, 0, kSectionLinkMargins, chosen);
    EXPECT_EQ(Setup().PageWidth, original) << "Cancel";
    ok = true;
    model.Click(*doc, 0, kSectionLinkMargins, chosen);
    EXPECT_EQ(Setup().PageWidth, original + 1440);
    EXPECT_EQ(doc->History().Count(), before + 1);
    EXPECT_EQ(tabs,
              (std::vector<int32_t>{kSectionPaperTab, kSectionMarginsTab, kSectionMarginsTab}));
    model.Click(*doc, 0, kSectionLinkLineNumbers, chosen);
    EXPECT_EQ(Setup().LineNumberStep, 5);
    EXPECT_EQ(doc->History().Count(), before + 2);
    Undo();
    Undo();
    EXPECT_EQ(Setup().PageWidth, original);
}

TEST_F(SectionPanelModelTest, NumberingAndNoteLinksRunTheirCommands)
{
    std::vector<int32_t> commands;
    model.ExecuteCommand = [&](int32_t id) { commands.push_back(id); };
    for (int32_t link : {kSectionLinkPageNumbers, kSectionLinkFootnotes, kSectionLinkEndnotes})
        model.Click(*doc, 0, link, chosen);
    EXPECT_EQ(commands, (std::vector<int32_t>{15700, 5074, 5074}));
}

// Creating the section's header is one "format sections" step and editing starts on the
// page that shows it; deleting it is another step; viewing a text no page shows explains.
TEST_F(SectionPanelModelTest, HeadersAreCreatedEditedAndDeletedAsOneStepEach)
{
    std::vector<std::pair<ObjectHandle, int32_t>> edited;
    std::vector<QString> told;
    model.EditHeaderFooterOn = [&](ObjectHandle field, int32_t page) {
        edited.emplace_back(field, page);
    };
    model.Inform = [&](const QString &message) { told.push_back(message); };
    const auto link = [](int32_t kind, int32_t action) {
        return kSectionLinkHeaderFooter + kHeaderFooterActions * kind + action;
    };
    const int32_t before = doc->History().Count();
    model.Click(*doc, 0, link(hfOddHeader, hfaCreate), chosen);
    const ObjectHandle header = doc->Sections().front()->HeaderFooter[hfOddHeader];
    ASSERT_NE(header, kNoHandle);
    EXPECT_EQ(doc->History().Count(), before + 1);
    ASSERT_EQ(edited.size(), 1u) << "editing starts where the header shows";
    EXPECT_EQ(edited[0], std::make_pair(header, 0));
    model.Click(*doc, 0, link(hfOddHeader, hfaCreate), chosen);
    EXPECT_EQ(doc->History().Count(), before + 1) << "an existing header is only shown";
    model.Click(*doc, 0, link(hfOddHeader, hfaDelete), chosen);
    EXPECT_EQ(doc->Sections().front()->HeaderFooter[hfOddHeader], kNoHandle);
    EXPECT_EQ(doc->History().Count(), before + 2);
    Undo();
    EXPECT_NE(doc->Sections().front()->HeaderFooter[hfOddHeader], kNoHandle) << "undone";
    EXPECT_TRUE(told.empty());
}

// A section whose bottom-aligned footnotes end its last page: the report of the
// continuous section after it says why that section starts on a new page.
class SectionReportOfLaidOutPagesTest : public LoadTest
{
protected:
    // Before the layout services, which measure with the fonts.
    struct Fonts
    {
        Fonts() { FontRegistryEnvironment::Ensure(); }
    } fonts;
    HeadlessDocumentServices services;
};

TEST_F(SectionReportOfLaidOutPagesTest, BottomFootnotesThatEndAPageAreNoted)
{
    const QString note = QString::fromUtf8("includes bottom-aligned footnotes on its last page");
    for (const char *position : {"\\ftnbj", "\\ftntj"}) {
        SCOPED_TRACE(position);
        bool ok = false;
        std::unique_ptr<TDoc> doc = LoadMemory(
            std::string("{\\rtf1\\ansi") + position +
                " One{\\chftn{\\footnote \\chftn A note.}}\\par\\sect\\sbknone Two\\par}",
            &ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(doc->Sections().size(), 2u);
        PaginateAll(*doc);
        const QString report =
            BuildSectionReport(*doc, 1, TSectionPanelModel::CurrentSettings(*doc));
        EXPECT_EQ(report.contains(note), std::string(position) == "\\ftnbj");
    }
}

} // namespace
