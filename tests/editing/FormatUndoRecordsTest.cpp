// The exchanging undo records on their own: the first run changes the document, Apply
// takes the change back exactly, and the next run makes it again.
#include "FormatTestFixture.h"

#include "document/undo/DocumentUndoRecords.h"
#include "document/undo/SectionUndoRecords.h"

#include <functional>

namespace {

// The document has two sections: "one" in the first, whose paragraph 0 carries the section break,
// and "two" in the last. The cases reach them as sections[0] and sections[1].
class FormatUndoRecordsTest : public FormatTestFixture
{
public:
    FormatUndoRecordsTest()
    {
        SectionBreak("one");
        Par("two");
        for (TSection *section : doc->Sections())
            sections.push_back(section);
    }

    // A new list the last paragraph refers to (the model holds lists in use).
    ObjectHandle ReferencedList()
    {
        // The reference is made while the case is prepared, before the first Model(), so it
        // belongs to the state undo must restore. A later call points the last paragraph at a
        // newer list.
        const ObjectHandle list = doc->AddList(NewAutoList());
        doc->ParagraphAt(doc->ParagraphCount() - 1)->Attrs().List = list;
        return list;
    }

    // Runs the record, takes it back and runs it again, comparing the whole model.
    void RoundTrip(TSubOperation &record)
    {
        // A record that changes nothing would pass every other comparison, so the first run must
        // alter the model. The second Execute shows that Apply left the new values in the record,
        // ready to be exchanged again. A failed ASSERT_NE leaves only this method, and the next
        // case still runs.
        std::string before = Model();
        record.Execute();
        std::string after = Model();
        ASSERT_NE(after, before);
        record.Apply();
        EXPECT_EQ(Model(), before);
        record.Execute();
        EXPECT_EQ(Model(), after);
    }

    std::vector<TSection *> sections;
};

// The cases share one document and each ends with its change made, so each starts from what the
// one before left behind.
TEST_F(FormatUndoRecordsTest, ExchangingRecordsTakeTheirChangeBackExactly)
{
    using Make = std::function<std::unique_ptr<TSubOperation>(FormatUndoRecordsTest &)>;
    const std::pair<const char *, Make> cases[] = {
        {"document properties",
         [](FormatUndoRecordsTest &t) {
             auto r = std::make_unique<TChangeDocPropsOperation>(t.doc.get());
             r->Props.Title = u"New title";
             return r;
         }},
        {"default language",
         [](FormatUndoRecordsTest &t) {
             auto r = std::make_unique<TChangeDefLangOperation>(t.doc.get());
             r->Language = 0x0407;
             return r;
         }},
        {"hyphenation",
         [](FormatUndoRecordsTest &t) {
             auto r = std::make_unique<TChangeHyphOptionsOperation>(t.doc.get());
             r->Options.Automatic = 1;
             r->Options.Zone = 100;
             return r;
         }},
        {"exchange two sections",
         [](FormatUndoRecordsTest &t) {
             // The sections are made to differ first, as exchanging equal formatting would leave
             // the model unchanged.
             t.sections[0]->Format.ColumnCount = 3;
             t.sections[1]->PageSetup.LeftMargin = 99;
             auto r = std::make_unique<TExchangeSectFormattingOperation>(t.doc.get());
             r->First = t.sections[0]->Handle;
             r->Second = t.sections[1]->Handle;
             return r;
         }},
        {"assign a section's formatting",
         [](FormatUndoRecordsTest &t) {
             // The source gets values the target lacks in three separate parts of a section, so a
             // part that is not restored shows up in the model.
             t.sections[0]->Format.ColumnCount = 2;
             t.sections[0]->HeaderFooter[hfOddHeader] = 7;
             t.sections[0]->Footnotes.StartNumber = 9;
             auto r = std::make_unique<TAssignSectOperation>(t.doc.get());
             r->Target = t.sections[1]->Handle;
             r->Source = t.sections[0]->Handle;
             return r;
         }},
        {"header and footer slots",
         [](FormatUndoRecordsTest &t) {
             auto r = std::make_unique<TChangeSectHeadersOperation>(t.doc.get());
             r->Section = t.sections[1]->Handle;
             // Six different values, so slots mixed up on the way back would show.
             r->Slots = {1, 2, 3, 4, 5, 6};
             return r;
         }},
        {"section break kind",
         [](FormatUndoRecordsTest &t) {
             auto r = std::make_unique<TChangeSectBreakOperation>(t.doc.get());
             // Paragraph 0 is the one that ends with the section break.
             r->Par = 0;
             r->Kind = sbOddPage;
             return r;
         }},
        {"list level label format",
         [](FormatUndoRecordsTest &t) {
             auto r = std::make_unique<TFormatListLevelOperation>(t.doc.get());
             r->List = t.ReferencedList();
             r->Level = 4;
             r->Format = OnlyAttr(caBold, 1);
             return r;
         }},
        {"list definition",
         [](FormatUndoRecordsTest &t) {
             auto r = std::make_unique<TFormatAutoListOperation>(t.doc.get());
             r->List = t.ReferencedList();
             r->Definition = NewAutoList();
             // One indent on one level sets this definition apart from the fresh list it replaces.
             r->Definition->Levels[1].ParFormat.LeftIndent = 2880;
             return r;
         }},
    };
    for (const auto &[name, make] : cases) {
        SCOPED_TRACE(name);
        // Making the record also prepares the document, so it has to come before RoundTrip takes
        // its first model.
        std::unique_ptr<TSubOperation> record = make(*this);
        RoundTrip(*record);
    }
}

} // namespace
