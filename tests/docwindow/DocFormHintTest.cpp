// The hint of the document window: where a link leads (nothing while text is selected),
// the text of the bookmark a reference names or "#" and its name when it is missing, the
// Ctrl+Click reminder, and the note text of a note reference cut to its length.
#include "HitTestFixture.h"

#include "document/OperationDispatcher.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/selection/DocSelection.h"
#include "docwindow/DocFormHint.h"
#include "editing/fields/BookmarkOperations.h"
#include "editing/fields/HyperlinkOperations.h"
#include "editing/notes/NoteOperations.h"
#include "editing/text/TextOperationHandlers.h"
#include "editing/text/Typing.h"

namespace {

class DocFormHintTest : public MouseTest
{
protected:
    DocFormHintTest()
    {
        RegisterTextOperations();
        RegisterHyperlinkOperations();
        RegisterBookmarkOperations();
        RegisterNoteOperations();
    }

    // "see the site now" with "site" a link of the code; the second paragraph holds the
    // bookmark "place" on "target".
    void MakeLinkDocument(const WideString &code)
    {
        MakeTextDocument({u"see the site now", u"Target here is near. More follows."});
        DocSelection(*doc).SetSelection(1, 0, 1, 6, 0);
        InsertBookmark(*doc, u"place");
        DocSelection(*doc).SetSelection(0, 8, 0, 12, 0);
        InsertHyperlink(*doc, code, u"");
        DocSelection(*doc).CollapseSelection(0);
        LayOutAndShow();
    }
    std::optional<HintAnswer> HintAt(TPoint point, HintFacts facts = {})
    {
        return HintFor(*doc, Hit(point), facts);
    }
};

TEST_F(DocFormHintTest, ALinkShowsWhereItLeads)
{
    const struct
    {
        const char *what;
        WideString code;
        bool ctrlOption;
        WideString hint;
    } cases[] = {
        {"an address", u"HYPERLINK \"http://x.org\"", false, u"http://x.org"},
        {"an address and a bookmark", u"HYPERLINK \"http://x.org\" \\l \"top\"", false,
         u"http://x.org#top"},
        {"a tooltip", u"HYPERLINK \"http://x.org\" \\o \"Our site\"", false, u"Our site"},
        {"a bookmark of the document", u"HYPERLINK \\l \"place\"", false,
         u"Target here is near. More follows."},
        {"a missing bookmark", u"HYPERLINK \\l \"gone\"", false, u"#gone"},
        {"with Ctrl+Click to follow", u"HYPERLINK \"http://x.org\"", true,
         u"http://x.org\r\rUse Ctrl+Click to follow hyperlink"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MakeLinkDocument(c.code);
        const std::optional<HintAnswer> hint = HintAt(PointAt(0, 10), {false, c.ctrlOption, false});
        ASSERT_TRUE(hint);
        EXPECT_TRUE(hint->Show);
        EXPECT_EQ(hint->Text, c.hint);
        EXPECT_EQ(hint->ReshowDelay, kLinkHintReshowDelay);
        doc.reset();
    }
}

TEST_F(DocFormHintTest, NoHintTextWhileSelectedQuietModesAndPlainText)
{
    MakeLinkDocument(u"HYPERLINK \"http://x.org\"");
    DocSelection(*doc).SetSelection(1, 0, 1, 3, 0);
    std::optional<HintAnswer> hint = HintAt(PointAt(0, 10));
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->Text.empty()) << "empty while text is selected";
    DocSelection(*doc).CollapseSelection(0);
    EXPECT_FALSE(HintAt(PointAt(0, 10), {true, false, false})) << "left as it came";
    hint = HintAt(PointAt(0, 2));
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->Show) << "plain text has none";
}

// A page reference without its hyperlink switch is no link and shows nothing.
TEST_F(DocFormHintTest, APageReferenceShowsItsBookmarkOnlyAsALink)
{
    MakeLinkDocument(u"PAGEREF place \\h");
    TField &field = *doc->Field(FindFieldOfType(*doc, {0, 9}, ftHyperlink));
    field.Type = ftPageRef;
    std::optional<HintAnswer> hint = HintAt(PointAt(0, 10));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->Text, u"Target here is near. More follows.");
    field.CodeText = u"PAGEREF place";
    hint = HintAt(PointAt(0, 10));
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->Show);
}

// A note of 20 paragraphs shows its first 17, one per line; a longer text is cut at 1024
// characters and ends in "...".
TEST_F(DocFormHintTest, ANoteReferenceShowsTheNotesFirstParagraphs)
{
    const struct
    {
        size_t lineLength;
        bool cut;
    } cases[] = {{20, false}, {80, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lineLength);
        MakeTextDocument({u"Text with a note"});
        doc->Caret = {0, 9, 0, 0};
        TInsertNote_Options options;
        Perform(*doc, TInsertNoteRequest{options});
        TMemory typed;
        for (int i = 0; i < 20; ++i) {
            const std::u16string line = u"Paragraph " + std::u16string(1, char16_t(u'a' + i)) +
                                        u" " + std::u16string(c.lineLength, u'x');
            for (char16_t ch : (i > 0 ? u"\r" : u"") + line)
                typed.AppendWord(ch);
        }
        Perform(*doc, TTypeTextRequest{&typed});
        LayOutAndShow();
        const std::optional<HintAnswer> hint =
            HintAt(PointAt(0, 9, 1)); // on the reference's number
        ASSERT_TRUE(hint);
        ASSERT_TRUE(hint->Show);
        const WideString &text = hint->Text;
        if (c.cut) {
            EXPECT_EQ(text.size(), kNoteHintLength + 3);
            EXPECT_EQ(text.substr(text.size() - 3), u"...");
        } else {
            EXPECT_NE(text.find(u"Paragraph a"), WideString::npos);
            EXPECT_NE(text.find(u"\rParagraph q"), WideString::npos) << "the 17th";
            EXPECT_EQ(text.find(u"Paragraph r"), WideString::npos) << "the 18th is left out";
        }
        doc.reset();
    }
}

} // namespace
