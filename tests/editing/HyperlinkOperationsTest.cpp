// Hyperlinks through the dispatcher (ocUnlinkHyperlink, ocDeactivateHyperlinks, ocInsertHyperlink
// and ocShowHyperlinkTargets), following them with a recording link opener, and the link history;
// each change undone and redone to the same bytes.
#include "TextOpsFixture.h"
#include "foundation/colors/BasicColors.h"

#include "document/OperationRequests.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "editing/fields/BookmarkOperations.h"
#include "editing/fields/FieldOperations.h"
#include "editing/fields/HyperlinkOperations.h"
#include "editing/fields/LinkHistory.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"

#include <array>
#include <string>
#include <vector>

namespace {

// Differs from the red and green used in the paragraphs below, so a link's colour can't be taken
// for that of the text around it.
constexpr int32_t kLinkColor = 0xFF0000;

// The link look comes from the program-wide options, so each test sets underline and colour before
// it makes a link.
class HyperlinkOperationsTest : public TextOpsTest
{
protected:
    HyperlinkOperationsTest()
    {
        RegisterBookmarkOperations();
        RegisterHyperlinkOperations();
        GetOptionsHolder().Edit.HLinkULine = 1;
        GetOptionsHolder().Edit.HLinkColor = kLinkColor;
    }

    // An empty shown text keeps the selected text as the link's text; otherwise shown replaces it.
    bool Link(const std::u16string &code, const std::u16string &shown = u"")
    {
        WideString c = code;
        WideString s = shown;
        return Perform(*doc, TInsertHyperlinkRequest{c, s});
    }
    // Each entry is start paragraph, start offset, end paragraph, end offset. The caret goes to
    // the end of the active range, but the selection's common formats are not refreshed.
    void SelectRanges(const std::vector<std::array<int32_t, 4>> &ranges)
    {
        TCompoundFragment &selection = doc->Selection();
        selection.SetCount(static_cast<int32_t>(ranges.size()));
        for (size_t i = 0; i < ranges.size(); ++i)
            MakeRange(ranges[i][0], ranges[i][1], ranges[i][2], ranges[i][3],
                      *selection.GetRange(static_cast<int32_t>(i)));
        doc->Caret = selection.Active()->End;
    }
    // Each hyperlink's range as "par:offset-par:offset", in document order.
    std::vector<std::string> Links()
    {
        std::vector<std::string> out;
        // Edits can leave field positions stale, so they are brought up to date before the ranges
        // are read. Other fields, such as bookmarks, are passed over.
        UpdateFieldPositions(*doc);
        for (ObjectHandle field : doc->FieldRegistry().Fields()) {
            if (doc->Field(field)->Type != ftHyperlink)
                continue;
            TTextRange r;
            GetFieldRange(*doc, field, r);
            out.push_back(std::to_string(r.Start.Par) + ":" + std::to_string(r.Start.Offset) + "-" +
                          std::to_string(r.End.Par) + ":" + std::to_string(r.End.Offset));
        }
        return out;
    }
    // Moves the caret as a side effect. The tests pass an offset inside the link, such as 1 for a
    // link over 0 to 2, and not one on its edge.
    ObjectHandle LinkAt(int32_t par, int32_t offset)
    {
        Caret(par, offset);
        return FindHyperlinkAtCaret(*doc, nullptr, ftHyperlink);
    }
    // Underline and colour of the character at offset of paragraph 0.
    std::pair<int32_t, int32_t> Look(int32_t offset)
    {
        // The lookup takes the position after the character, hence offset + 1.
        TCharAttrs attrs;
        doc->ParagraphAt(0)->GetCharFormatAt(offset + 1, attrs);
        return {attrs[caUnderline], attrs[caColor]};
    }
    // Call it straight after the operation under test: the state at entry is what redo must
    // restore, and a single Undo must lead back to before.
    void ExpectUndoRedo(const std::vector<std::string> &before)
    {
        const std::vector<std::string> after = Texts();
        Undo();
        EXPECT_EQ(Texts(), before);
        Redo();
        EXPECT_EQ(Texts(), after);
    }
};

TEST_F(HyperlinkOperationsTest, InsertTypesTheShownTextOrLinksTheSelection)
{
    struct Case
    {
        std::vector<std::array<int32_t, 4>> ranges; // none: the caret at 0:1
        const char16_t *shown;
        std::string text;
        std::vector<std::string> links;
    };
    // Three ranges replaced by one letter turn "aa bb cc" into "L L L", so the later links move
    // left to 2 and 4. Without a shown text the words stay, and "bb", which is not selected, gets
    // no link. With just a caret at 1, "XY" is typed there and linked from 1 to 3.
    const Case cases[] = {
        {{{0, 0, 0, 2}, {0, 3, 0, 5}, {0, 6, 0, 8}},
         u"L",
         "L L L",
         {"0:0-0:1", "0:2-0:3", "0:4-0:5"}},
        {{{0, 0, 0, 2}, {0, 6, 0, 8}}, u"", "aa bb cc", {"0:0-0:2", "0:6-0:8"}},
        {{}, u"XY", "aXYa bb cc", {"0:1-0:3"}},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Par("aa bb cc{23=2}");
        const std::vector<std::string> before = Texts();
        if (c.ranges.empty())
            Caret(0, 1);
        else
            SelectRanges(c.ranges);
        ASSERT_TRUE(Link(u"HYPERLINK \"http://x.org\"", c.shown));
        EXPECT_EQ(Plain()[0], c.text);
        EXPECT_EQ(Links(), c.links) << c.text;
        const std::string first = c.links.front();
        // Drops the leading "0:" and lets stoi stop at the dash, so "0:1-0:3" gives 1. This relies
        // on the link being in a paragraph with a one-digit index.
        const int32_t start = std::stoi(first.substr(2));
        EXPECT_EQ(Look(start), std::make_pair(1, kLinkColor)) << c.text;
        ExpectUndoRedo(before);
    }
}

TEST_F(HyperlinkOperationsTest, UnlinkKeepsTheUnderlineAndColourAroundTheLink)
{
    struct Case
    {
        std::string par;
        int32_t from, to;
        std::pair<int32_t, int32_t> look; // of the former link's characters
    };
    // In the second case "cd" is linked, and the "b" before it has underline 3 and red. In the
    // third "cd" starts the line, so the look comes from the "e" after it, underline 2 and green.
    const Case cases[] = {
        // A whole paragraph takes its style's look.
        {"link{23=2}", 0, 4, {0, kAutoColor}},
        // In the middle of a line, the look of the character before it.
        {"a{6=3}{15=255}bcd{23=2}", 2, 4, {3, kRed}},
        // At the paragraph's start ending inside it, the look of the character after it.
        {"cd{6=2}{15=65280}e{23=2}", 0, 2, {2, kGreen}},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Par(c.par);
        Select(0, c.from, 0, c.to);
        ASSERT_TRUE(Link(u"HYPERLINK \"http://x.org\""));
        const std::vector<std::string> before = Texts();
        // One past the start puts the caret inside the link, which is how the request finds the
        // link to remove.
        Caret(0, c.from + 1);
        ASSERT_TRUE(Perform(*doc, TUnlinkHyperlinkRequest{}));
        EXPECT_TRUE(Links().empty()) << c.par;
        // Each former link character is checked, so a look restored on only part of the text
        // fails.
        for (int32_t i = c.from; i < c.to; ++i)
            EXPECT_EQ(Look(i), c.look) << c.par << " at " << i;
        ExpectUndoRedo(before);
    }
}

TEST_F(HyperlinkOperationsTest, DeactivateUnlinksEverySelectedLink)
{
    Par("ab cd ef{23=2}");
    SelectRanges({{0, 0, 0, 2}, {0, 3, 0, 5}});
    Link(u"HYPERLINK \"http://x.org\"");
    const std::vector<std::string> before = Texts();
    // The selection spans both links and the plain text around them, and one request removes both.
    Select(0, 0, 0, 8);
    ASSERT_TRUE(Perform(*doc, TDeactivateHyperlinksRequest{}));
    EXPECT_TRUE(Links().empty());
    EXPECT_EQ(Look(0).first, 0);
    ExpectUndoRedo(before);
}

// The shown text becomes the address, with the bookmark joined on by "#"; without an address it
// starts with "#". The "!" stands after the link and must survive, which shows that only "site"
// was replaced.
TEST_F(HyperlinkOperationsTest, ConvertShowsTheAddressAndTheBookmark)
{
    struct Case
    {
        const char16_t *code;
        std::string text;
    };
    const Case cases[] = {
        {u"HYPERLINK \"http://x.org\" \\l \"part\"", "http://x.org#part!"},
        {u"HYPERLINK \\l \"part\"", "#part!"},
        {u"HYPERLINK \"C:\\\\a \\\"b\\\".doc\"", "C:\\a \"b\".doc!"},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Par("site!{23=2}");
        Select(0, 0, 0, 4);
        Link(c.code);
        const std::vector<std::string> before = Texts();
        Caret(0, 1);
        ASSERT_TRUE(Perform(*doc, TShowHyperlinkTargetsRequest{}));
        EXPECT_EQ(Plain()[0], c.text);
        // The link itself stays; only its text has changed.
        EXPECT_EQ(Links().size(), 1u);
        ExpectUndoRedo(before);
    }
}

// Records what would be opened instead of opening it. The callbacks hold a pointer to this object,
// so it must outlive the LinkFollowing it returns. Each question is counted and answered with no,
// only paths ending in ".sh" count as programs, and the document passed in is returned for
// whatever path is asked for.
struct RecordingOpener
{
    LinkFollowing Following(TDoc *other)
    {
        LinkFollowing following;
        following.Opening.openOnDesktop = [this](const WideString &url) {
            desktop.push_back(platform::WideToUtf8(url));
            return true;
        };
        following.Opening.openInProgram = [this](const WideString &path) {
            program.push_back(platform::WideToUtf8(path));
        };
        following.Opening.mightRunAsProgram = [](const WideString &path) {
            return path.ends_with(u".sh");
        };
        following.Opening.confirm = [this](const UserMessage &) {
            ++questions;
            return false;
        };
        following.OpenDocumentOf = [other](const WideString &) { return other; };
        return following;
    }
    std::vector<std::string> desktop;
    std::vector<std::string> program;
    int questions = 0;
};

TEST_F(HyperlinkOperationsTest, FollowingGoesThroughTheSharedOpenerOnly)
{
    auto other = NewDocumentWithoutWindow();
    const std::string mark = std::to_string(other->AddField(NewCodeField(u"sec")));
    // The bookmark encloses "z", so its start is at offset 2, where the caret must land.
    AppendNotation(*other->ParagraphAt(0), "xy{28=" + mark + "}z{29=" + mark + "}{23=2}");
    // The bookmark codes were written straight into the text, so the field positions are marked
    // for recomputing.
    other->SetStateFlag(sfFieldPositionsStale, true);
    struct Case
    {
        const char16_t *code;
        std::vector<std::string> desktop;
        std::vector<std::string> program;
        int questions;
        bool ok;
    };
    // Web and mail links reach the desktop without a question. The ftp link asks once and, being
    // declined, opens nothing yet still counts as a success. "other.rtf" is resolved against the
    // folder of the current document. The script fails without even a question.
    const Case cases[] = {
        {u"HYPERLINK \"http://pandoc.org\"", {"http://pandoc.org"}, {}, 0, true},
        {u"HYPERLINK \"http://x.org/\" \\l \"sec\"", {"http://x.org/#sec"}, {}, 0, true},
        {u"HYPERLINK \"mailto:a@b.org\"", {"mailto:a@b.org"}, {}, 0, true},
        {u"HYPERLINK \"ftp://x.org/f\"", {}, {}, 1, true},
        {u"HYPERLINK \"other.rtf\" \\l \"sec\"", {}, {"/tmp/qm-links/other.rtf"}, 0, true},
        {u"HYPERLINK \"tool.sh\"", {}, {}, 0, false},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        doc->SetPath(u"/tmp/qm-links/doc.rtf");
        Par("ab{23=2}");
        Select(0, 0, 0, 2);
        Link(c.code);
        RecordingOpener opener;
        // The other document is shared by the cases, so its caret is reset and offset 2 can only
        // come from the current one.
        other->Caret = {};
        const Status status = OpenHyperlink(*doc, LinkAt(0, 1), opener.Following(other.get()));
        EXPECT_EQ(status.ok(), c.ok) << platform::WideToUtf8(c.code);
        EXPECT_EQ(opener.desktop, c.desktop);
        EXPECT_EQ(opener.program, c.program);
        EXPECT_EQ(opener.questions, c.questions);
        if (!c.program.empty()) {
            EXPECT_EQ(other->Caret.Offset, 2); // the bookmark in the opened document
        }
    }
}

TEST_F(HyperlinkOperationsTest, HistoryRecordsEachLinkOnceAndSkipsDeletedOnes)
{
    Par("ab cd ef gh{23=2}");
    // The bookmark covers "gh", so each link followed below leads to offset 9.
    Select(0, 9, 0, 11);
    WideString name = u"target";
    Perform(*doc, TInsertBookmarkRequest{name});
    SelectRanges({{0, 0, 0, 2}, {0, 3, 0, 5}, {0, 6, 0, 8}});
    Link(u"HYPERLINK \\l \"target\"");
    const ObjectHandle first = LinkAt(0, 1);
    const ObjectHandle second = LinkAt(0, 4);
    const ObjectHandle third = LinkAt(0, 7);
    RecordingOpener opener;
    const LinkFollowing following = opener.Following(nullptr);

    // The first link is followed twice in a row, but the history lists it once.
    for (ObjectHandle link : {first, first, second, third}) {
        (void)OpenHyperlink(*doc, link, following);
        EXPECT_EQ(doc->Caret.Offset, 9);
    }
    EXPECT_EQ(doc->LinkHistory, (std::vector<ObjectHandle>{first, second, third}));
    EXPECT_TRUE(opener.desktop.empty());

    // The second link goes; Back passes over it.
    Perform(*doc, TRemoveFieldsRequest{{second}});
    struct Step
    {
        bool back;
        bool moved;
        int32_t caret;
        int32_t index;
    };
    // The first Back returns to the third link at 6. The next passes over the removed second link
    // to the first at 0 and leaves index -1, where Back has nowhere to go. Forward follows the
    // first link again, to 9 with index 0, then skips to the third with index 2, and then stops.
    const Step steps[] = {
        {true, true, 6, 1},  {true, true, 0, -1}, {true, false, 0, -1},
        {false, true, 9, 0}, {false, true, 9, 2}, {false, false, 9, 2},
    };
    for (const Step &s : steps) {
        // Back only puts the caret on the link, while Forward follows the link again and so needs
        // the opener.
        const bool moved = s.back ? GoBackFromLink(*doc) : GoForwardInLinkHistory(*doc, following);
        EXPECT_EQ(moved, s.moved);
        EXPECT_EQ(doc->Caret.Offset, s.caret);
        EXPECT_EQ(doc->LinkHistoryIndex, s.index);
    }
    // The removed link keeps its place in the list, which is why the indexes above jump over 1.
    EXPECT_EQ(doc->LinkHistory.size(), 3u); // replaying records nothing
}

TEST_F(HyperlinkOperationsTest, BrokenBookmarkLinksAreFound)
{
    Par("ab cd ef{23=2}");
    Select(0, 6, 0, 8);
    WideString name = u"kept";
    Perform(*doc, TInsertBookmarkRequest{name});
    Select(0, 0, 0, 2);
    Link(u"HYPERLINK \\l \"kept\"");
    Select(0, 3, 0, 5);
    Link(u"HYPERLINK \\l \"gone\"");
    const ObjectHandle broken = LinkAt(0, 4);
    EXPECT_EQ(FindBrokenBookmarkLinks(*doc), std::vector<ObjectHandle>{broken});
    int asked = 0;
    // The comma counts the call and then gives the answer. The check returns that answer, and with
    // one broken link it asks once each time.
    EXPECT_FALSE(CheckBrokenBookmarkLinks(*doc, [&] { return ++asked, false; }));
    EXPECT_TRUE(CheckBrokenBookmarkLinks(*doc, [&] { return ++asked, true; }));
    EXPECT_EQ(asked, 2);
    // The broken link, "cd" from 3 to 5, is left selected.
    EXPECT_EQ(doc->Selection().Active()->Start.Offset, 3);
    EXPECT_EQ(doc->Selection().Active()->End.Offset, 5);
    EXPECT_EQ(Links().size(), 2u); // nothing is removed
}

TEST_F(HyperlinkOperationsTest, LinksFollowARenamedBookmarkInOneUndoStep)
{
    Par("ab cd ef gh");
    Select(0, 9, 0, 11);
    WideString name = u"Old";
    Perform(*doc, TInsertBookmarkRequest{name});
    Select(0, 0, 0, 2);
    // The codes spell the name "old" and "OLD" while the bookmark is "Old", so the search must
    // ignore case.
    Link(u"HYPERLINK \\l \"old\" \\o \"tip\"");
    Select(0, 3, 0, 5);
    Link(u"HYPERLINK \\l \"OLD\"");
    Select(0, 6, 0, 8);
    Link(u"HYPERLINK \"https://example.org/\" \\l \"Old\"");
    const std::vector<ObjectHandle> links = FindLinksToBookmark(*doc, u"Old");
    ASSERT_EQ(links.size(), 2u); // a link with an address is not the bookmark's
    const WideString before = doc->Field(links[0])->CodeText;

    RetargetBookmarkLinks(*doc, links, u"New");
    for (ObjectHandle link : links) {
        WideString address, bookmark, tip;
        ParseHyperlinkCode(doc->Field(link)->CodeText, address, bookmark, &tip);
        EXPECT_EQ(bookmark, u"New");
        // Only the bookmark part of the code is replaced: the first link keeps its tip, and the
        // second gains none.
        EXPECT_EQ(tip, link == links[0] ? u"tip" : u"");
    }
    // A single Undo must restore both links, which the search on the last line confirms by finding
    // two again.
    Undo();
    EXPECT_EQ(doc->Field(links[0])->CodeText, before);
    EXPECT_EQ(FindLinksToBookmark(*doc, u"old").size(), 2u);
}

} // namespace
