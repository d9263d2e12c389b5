// The Field dialog's model on loaded documents: a NOTEREF to a note without a reference
// bookmark places the first free "_Ref%d" on it (once), OK follows the bookmarks and the
// chosen note, editing several NOTEREF fields keeps each one's bookmark, and PAGE with
// the defaults has the default numbering.
#include "dialogs/insert/FieldDialogModel.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "editing/fields/BookmarkOperations.h"
#include "files/DialogMemory.h"
#include "support/HeadlessDocumentServices.h"
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/LoadTestSupport.h"

namespace {

int32_t RowOfKind(uint8_t kind)
{
    for (int32_t i = 0; i < kFieldKindRowCount; ++i)
        if (FieldKindRows()[i].Kind == kind)
            return i;
    return -1;
}

class FieldDialogModelTest : public LoadTest
{
protected:
    FieldDialogModelTest()
    {
        FontRegistryEnvironment::Ensure();
        services = std::make_unique<HeadlessDocumentServices>();
        RegisterBookmarkOperations();
    }

    std::unique_ptr<TDoc> Load(const std::string &body)
    {
        bool ok = false;
        std::unique_ptr<TDoc> doc = LoadMemory("{\\rtf1\\ansi " + body + "}", &ok);
        EXPECT_TRUE(ok);
        return doc;
    }

    std::unique_ptr<HeadlessDocumentServices> services; // needs the font registry
    // The kind chosen last is the session's to remember.
    SessionDialogMemory memory;
    ScopedService<DialogMemoryKeeper> installedMemory{DialogMemorySlot(), memory};
    FieldDialogModel model;
};

TEST_F(FieldDialogModelTest, NoteReferenceGetsTheFirstFreeRefBookmarkOnce)
{
    std::unique_ptr<TDoc> doc =
        Load("A{\\chftn{\\footnote\\chftn One}} B{\\chftn{\\footnote\\chftn Two}}\\par");
    struct Step
    {
        int32_t note;
        std::u16string code;
    } steps[] = {
        {0, u"\"_Ref1\" \\* MERGEFORMAT"},
        {0, u"\"_Ref1\" \\* MERGEFORMAT"}, // the bookmark placed before is used again
        {1, u"\"_Ref2\" \\* MERGEFORMAT"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.note);
        doc->Caret = {0, 0};
        model.Init(*doc, kInsertFieldKind, {u""});
        model.SelectRow(kNoteRefRow);
        ASSERT_EQ(model.Footnotes.size(), 2u);
        EXPECT_FALSE(model.OKEnabled()); // no note chosen
        model.Note = s.note;
        EXPECT_TRUE(model.OKEnabled());
        EXPECT_EQ(model.BuildCodes(*doc), std::vector<WideString>{s.code});
        EXPECT_EQ(doc->Caret.Par, 0); // the caret stays
        EXPECT_EQ(doc->Caret.Offset, 0);
    }
    UpdateFieldPositions(*doc);
    EXPECT_NE(FindBookmark(*doc, u"_Ref1"), kNoHandle);
    EXPECT_NE(FindBookmark(*doc, u"_Ref2"), kNoHandle);
    EXPECT_EQ(doc->FieldRegistry().Bookmarks().size(), 2u);
}

TEST_F(FieldDialogModelTest, EditingTwoNoteReferencesKeepsEachBookmark)
{
    std::unique_ptr<TDoc> doc = Load("A{\\chftn{\\footnote\\chftn One}}\\par");
    model.Init(*doc, ftNoteRef, {u"NOTEREF _Ref1 \\h", u"NOTEREF _Ref7 \\h"});
    EXPECT_EQ(model.Row(), kNoteRefRow);
    EXPECT_EQ(model.Note, -1);
    EXPECT_TRUE(model.OKEnabled());
    EXPECT_EQ(model.BuildCodes(*doc), (std::vector<WideString>{u"\"_Ref1\" \\h \\* MERGEFORMAT",
                                                               u"\"_Ref7\" \\h \\* MERGEFORMAT"}));
}

TEST_F(FieldDialogModelTest, OkAndDefaultsFollowTheDocument)
{
    std::unique_ptr<TDoc> plain = Load("Text\\par");
    model.Init(*plain, kInsertFieldKind, {u""});
    model.SelectRow(RowOfKind(ftPageRef));
    EXPECT_FALSE(model.OKEnabled()); // no bookmarks
    model.SelectRow(RowOfKind(ftPage));
    EXPECT_TRUE(model.OKEnabled());
    EXPECT_EQ(model.NumberFormatCount(), kNumberFormatCount + 1);
    EXPECT_EQ(model.BuildCodes(*plain), std::vector<WideString>{u"\\* MERGEFORMAT"});
    EXPECT_EQ(memory.Memory().FieldKindRow, RowOfKind(ftPage));

    std::unique_ptr<TDoc> marked =
        Load("{\\*\\bkmkstart intro}Intro{\\*\\bkmkend intro} text\\par");
    model.Init(*marked, kInsertFieldKind, {u""});
    EXPECT_EQ(model.Row(), RowOfKind(ftPage)); // the kind chosen last
    model.SelectRow(RowOfKind(ftPageRef));
    ASSERT_EQ(model.Bookmarks, std::vector<WideString>{u"intro"});
    EXPECT_TRUE(model.OKEnabled());
    model.Choices().Hyperlink = true;
    model.SetNumberFormat(3);
    EXPECT_EQ(model.BuildCodes(*marked),
              std::vector<WideString>{u"\"intro\" \\h \\* roman \\* MERGEFORMAT"});
}

} // namespace
