// ocChangeSectionBreak, ocSameAsPrevious, ocUpdateSelectedFields and ocChangeDocumentProperties:
// section break kinds, the Same as Previous link of a header, field codes replaced and updated, the
// document properties; each undone and redone to the very same model.
#include "TextOpsFixture.h"

#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "editing/DocumentEditingAnswers.h"
#include "editing/sections/SectionOperations.h"

#include <string>
#include <vector>

namespace {

class SectionOperationsTest : public TextOpsTest
{
protected:
    SectionOperationsTest() { RegisterSectionOperations(); }

    // The real field lookups: the post-edit update keeps header editing only while the
    // caret is inside the edited text.
    DocumentEditingAnswers answers;
    ScopedDocumentEditing installedAnswers{answers};

    // count sections: a break ends each paragraph but the last; page i shows section i.
    void Sections(int32_t count)
    {
        for (int32_t i = 0; i + 1 < count; ++i) {
            auto section = std::make_unique<TSection>(doc.get());
            section->SetDefaults();
            const auto index = static_cast<int32_t>(doc->Sections().size()) - 1;
            const ObjectHandle handle = doc->InsertSection(index, std::move(section));
            Par("s" + std::to_string(i) + "{24=" + std::to_string(handle) + "}");
        }
        Par("last{23=2}");
        doc->SetStateFlag(sfSectionRangesStale, true);
        doc->UpdateSectionRanges();
        layout.pageCount = count;
        layout.pageSections = doc->Sections();
    }
    // A header text holding a PAGE field, in the header/footer story.
    ObjectHandle Header(const std::string &text)
    {
        const ObjectHandle header = doc->AddField(std::make_unique<TField>(fkHeaderFooter));
        auto page = NewTypedMarker(33);
        page->CodeText = u"PAGE";
        const ObjectHandle field = doc->AddField(std::move(page));
        Par("{28=" + std::to_string(header) + "}" + text + "{28=" + std::to_string(field) +
                "}1{29=" + std::to_string(field) + "}{29=" + std::to_string(header) + "}{23=2}",
            spHeadersFooters);
        doc->SetStateFlag(sfFieldPositionsStale, true);
        return header;
    }
    // Paragraph texts and every section's break kind and slots.
    std::string Model()
    {
        std::string out;
        for (const std::string &text : Texts())
            out += text + "\n";
        for (const TSection *section : doc->Sections()) {
            out += std::to_string(section->Format.BreakFlag) + ":";
            for (ObjectHandle slot : section->HeaderFooter)
                out += std::to_string(slot) + ",";
            out += "\n";
        }
        return out;
    }
    // Undo all steps back to before, redo them to after.
    void ExpectUndoRedo(int32_t steps, const std::string &before, const std::string &after)
    {
        for (int32_t i = 0; i < steps; ++i)
            Undo();
        EXPECT_EQ(Model(), before);
        for (int32_t i = 0; i < steps; ++i)
            Redo();
        EXPECT_EQ(Model(), after);
    }
};

TEST_F(SectionOperationsTest, ChangeSectionBreak)
{
    struct Case
    {
        uint8_t from;
        uint8_t to;
        int32_t par;
        bool recorded;
    } cases[] = {
        {sbNewPage, sbNewPage, 0, false}, // the same kind: nothing
        {sbNewPage, sbOddPage, 0, true},
        {sbContinuous, sbEvenPage, 0, true},
        {sbNewPage, sbContinuous, 2, false}, // the last paragraph ends no section
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + "->" + std::to_string(c.to));
        doc = NewDocumentWithWindow();
        Sections(2);
        Par("tail{23=2}");
        doc->Sections().front()->Format.BreakFlag = c.from;
        const std::string before = Model();
        const int32_t history = doc->History().Count();
        Perform(*doc, TChangeSectionBreakRequest{c.par, c.to});
        EXPECT_EQ(doc->History().Count(), history + (c.recorded ? 1 : 0));
        if (!c.recorded) {
            EXPECT_EQ(Model(), before);
            continue;
        }
        EXPECT_EQ(doc->Sections().front()->Format.BreakFlag, c.to);
        ExpectUndoRedo(1, before, Model());
    }
}

// Section 0 owns the odd header; the edited page shows the section given. Same as Previous
// makes the shared header the section's own copy, and again deletes that copy.
TEST_F(SectionOperationsTest, SameAsPreviousCopiesAndLinksBack)
{
    struct Case
    {
        int32_t sections;
        int32_t page;
    } cases[] = {
        {2, 1}, // the previous section's header
        {4, 3}, // three sections back
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sections);
        doc = NewDocumentWithWindow();
        Sections(c.sections);
        const ObjectHandle header = Header("Head ");
        doc->Sections().front()->HeaderFooter[hfOddHeader] = header;
        doc->EditedHeaderFooter = header;
        doc->EditedPage = c.page;
        TSection &edited = *doc->Sections()[c.page];
        EXPECT_TRUE(EditedHeaderFooterIsShared(*doc));
        const std::string shared = Model();

        ASSERT_TRUE(Perform(*doc, TSameAsPreviousRequest{}));
        const ObjectHandle copy = edited.HeaderFooter[hfOddHeader];
        ASSERT_NE(copy, kNoHandle);
        EXPECT_NE(copy, header);
        EXPECT_EQ(doc->EditedHeaderFooter, copy);
        EXPECT_FALSE(EditedHeaderFooterIsShared(*doc));
        EXPECT_EQ(doc->StoryCount(spHeadersFooters), 2);
        EXPECT_EQ(Plain().back(), "Head 1");
        TTextRange range;
        ASSERT_TRUE(GetFieldRange(*doc, copy, range));
        TTextPos inside = range.End;
        --inside.Offset;
        const ObjectHandle pageCopy = FindField(*doc, inside, nullptr, fkCode, 33, nullptr);
        EXPECT_NE(pageCopy, kNoHandle) << "the copy's PAGE field is a field of its own";
        const std::string own = Model();

        ASSERT_TRUE(Perform(*doc, TSameAsPreviousRequest{}));
        EXPECT_EQ(edited.HeaderFooter[hfOddHeader], kNoHandle);
        EXPECT_EQ(doc->EditedHeaderFooter, header);
        EXPECT_EQ(Model(), shared);

        ExpectUndoRedo(2, shared, shared);
        Undo();
        EXPECT_EQ(Model(), own);
    }
}

// The last section's own header, the last text of the story, linked back to the previous
// section's (or to none): its paragraphs go whole, no empty paragraph stays behind.
TEST_F(SectionOperationsTest, SameAsPreviousRemovesAnOwnHeaderAtTheStoryEnd)
{
    for (const bool previousHasOne : {true, false}) {
        SCOPED_TRACE(previousHasOne ? "the previous section's header" : "none before");
        doc = NewDocumentWithWindow();
        Sections(2);
        const ObjectHandle first = previousHasOne ? Header("First ") : kNoHandle;
        const ObjectHandle own = Header("Own ");
        doc->Sections()[0]->HeaderFooter[hfOddHeader] = first;
        doc->Sections()[1]->HeaderFooter[hfOddHeader] = own;
        doc->EditedHeaderFooter = own;
        doc->EditedPage = 1;
        const std::string before = Model();

        ASSERT_TRUE(Perform(*doc, TSameAsPreviousRequest{}));
        EXPECT_EQ(doc->Sections()[1]->HeaderFooter[hfOddHeader], kNoHandle);
        EXPECT_EQ(doc->EditedHeaderFooter, first);
        EXPECT_EQ(doc->StoryCount(spHeadersFooters), previousHasOne ? 1 : 0);
        ExpectUndoRedo(1, before, Model());
    }
}

TEST_F(SectionOperationsTest, UpdateSelectedFieldsGivesTheTypeAndCode)
{
    struct Case
    {
        std::vector<WideString> switches;
        std::vector<WideString> codes;
    } cases[] = {
        {{u"", u""}, {u"PAGE", u"PAGE"}},
        {{u"\\* roman", u""}, {u"PAGE \\* roman", u"PAGE"}},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        std::vector<ObjectHandle> fields;
        for (int i = 0; i < 2; ++i) {
            auto field = NewTypedMarker(26);
            field->CodeText = u"NUMPAGES";
            fields.push_back(doc->AddField(std::move(field)));
            Par("p{28=" + std::to_string(fields.back()) + "}x{29=" + std::to_string(fields.back()) +
                "}{23=2}");
        }
        doc->SetStateFlag(sfFieldPositionsStale, true);
        const std::string before = Model();
        Perform(*doc, TUpdateSelectedFieldsRequest{fields, ftPage, c.switches});
        for (size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(doc->Field(fields[i])->Type, 33);
            EXPECT_EQ(doc->Field(fields[i])->CodeText, c.codes[i]);
        }
        EXPECT_NE(Plain()[0], "px") << "updated";
        const std::string after = Model();
        ExpectUndoRedo(1, before, after);
        Undo();
        EXPECT_EQ(doc->Field(fields[0])->CodeText, u"NUMPAGES");
    }
}

TEST_F(SectionOperationsTest, ChangeDocumentPropertiesExchanges)
{
    doc->Properties.Title = u"Old";
    TDocProps props;
    props.Title = u"New";
    props.Author = u"Ann";
    Perform(*doc, TChangeDocumentPropertiesRequest{props});
    EXPECT_EQ(doc->Properties.Title, u"New");
    EXPECT_EQ(doc->Properties.Author, u"Ann");
    Undo();
    EXPECT_EQ(doc->Properties.Title, u"Old");
    EXPECT_EQ(doc->Properties.Author, u"");
    Redo();
    EXPECT_EQ(doc->Properties.Title, u"New");
}

} // namespace
