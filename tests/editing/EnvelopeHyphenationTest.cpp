#include "MeasuringFonts.h"
#include "TextOpsFixture.h"

#include "document/EditFollowUps.h"
#include "document/PlainTextStack.h"
#include "document/notes/NoteNumberText.h"
#include "document/styles/TStyle.h"
#include "editing/InsertionOperations.h"
#include "editing/ManualHyphenation.h"
#include "editing/notes/NoteNumbering.h"
#include "editing/notes/NoteOperations.h"
#include "editing/sections/Envelope.h"
#include "layout/HyphenationEngine.h"
#include "layout/MeasureScale.h"
#include "layout/TDocLineContext.h"
#include "layout/lines/LineLayoutEngine.h"
#include "platform/Unicode.h"

#include <algorithm>

namespace {

// Breaks every word after each third character.
class EveryThird : public HyphenationEngine
{
public:
    bool HasPatterns(int32_t) const override { return true; }
    std::vector<int32_t> BreakPoints(std::u16string_view word, int32_t) override
    {
        std::vector<int32_t> points;
        // Each point is the index of the character to break after. Nothing is offered after the
        // last character: 4 letters give {2}, 6 letters also {2}, and 7 letters {2, 5}.
        for (int32_t at = 2; at + 1 < int32_t(word.size()); at += 3)
            points.push_back(at);
        return points;
    }
};

// Background spell checking, on until the run switches it.
class SpellingSwitch : public EditFollowUps
{
public:
    bool SetBackgroundSpelling(bool switchOn) override
    {
        // Returns the previous state, which lets a caller switch checking off and later put it
        // back as it was.
        const bool was = on;
        on = switchOn;
        return was;
    }

    bool on = true;
    // The object installs itself as the service for as long as it lives, so a local variable is
    // enough to cover one run.
    ScopedService<EditFollowUps> installed{EditFollowUpsSlot(), *this};
};

// Answers from a script; an exhausted script cancels.
class ScriptedDialog : public ManualHyphenationDialog
{
public:
    HyphenationAnswer Ask(const HyphenationQuestion &question) override
    {
        // The question is recorded before the script is consulted, so asked also holds the one
        // that gets cancelled.
        asked.push_back(question);
        // Samples the switch at the moment of the question, because after the run it is back on
        // and would show nothing. Without a SpellingSwitch attached this records false.
        spellingWhenAsked.push_back(spelling && spelling->on);
        if (answers.empty())
            return {};
        HyphenationAnswer answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }

    std::vector<HyphenationAnswer> answers;
    std::vector<HyphenationQuestion> asked;
    const SpellingSwitch *spelling = nullptr;
    std::vector<bool> spellingWhenAsked;
};

// Members are built in the order written: the engine needs lineContext, and the two installers
// refer to the engine and the hyphenation object above them. Keep each installer below what it
// installs.
class EnvelopeHyphenationTest : public TextOpsTest
{
protected:
    static void SetUpTestSuite() { EnsureMeasuringFonts(); }
    static void TearDownTestSuite() { ReleaseMeasuringFonts(); }

    EnvelopeHyphenationTest() : engine(MeasuringContext(), lineContext)
    {
        RegisterInsertionOperations();
    }
    // Releases the base class's document before the layout and hyphenation objects of this class
    // are destroyed.
    ~EnvelopeHyphenationTest() override { doc.reset(); }

    void Envelope(const std::u16string &delivery, const std::u16string &returnAddress,
                  uint8_t fresh)
    {
        // Both the request and the addresses it was made from live until Perform returns, so
        // passing a pointer to this local is enough.
        TEnvelopeRequest request{delivery, returnAddress, fresh, settings, nullptr};
        Perform(*doc, TCreateEnvelopeRequest{&request});
    }
    // The built-in id of each paragraph's style from par on, -1 for a user style.
    std::vector<int32_t> StyleIds(int32_t from)
    {
        std::vector<int32_t> ids;
        for (int32_t i = from; i < doc->MainCount(); ++i) {
            const TStyle *style = doc->StyleAt(doc->ParagraphAt(i)->Attrs().Style);
            ids.push_back(style ? style->BuiltInId : -1);
        }
        return ids;
    }
    int32_t OptionalHyphens() const
    {
        int32_t count = 0;
        for (int32_t i = 0; i < doc->ParagraphCount(); ++i) {
            const TPar &par = *doc->ParagraphAt(i);
            for (int32_t at = 0; at < par.Length(); ++at)
                count += par.CharAt(at) == scOptionalHyphen;
        }
        return count;
    }

    TDocLineContext lineContext;
    LineLayoutEngine engine;
    ScopedLineLayout installedEngine{engine};
    EveryThird hyphenation;
    ScopedService<HyphenationEngine> installedHyphenation{HyphenationEngineSlot(), hyphenation};
    TEnvelopeSettings settings;
};

// An envelope reuses the existing section only when fresh is set; an empty paragraph alone is not
// enough, as the second case shows. Otherwise it gets a section of its own in front of the text,
// so that its page size and margins do not touch the letter.
TEST_F(EnvelopeHyphenationTest, AnEnvelopeTakesItsOwnSectionUnlessTheDocumentIsMadeForIt)
{
    struct Case
    {
        const char *where;
        std::string text; // the document's one paragraph
        uint8_t fresh;
        size_t sections;
    };
    const Case cases[] = {
        {"a fresh empty document", "{23=2}", 1, 1},
        {"an empty document in use", "{23=2}", 0, 2},
        {"a used one-section document", "letter{23=2}", 0, 2},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Par(c.text);
        Caret(0, 0);
        const std::vector<std::string> before = Texts();
        Envelope(u"Ann Lee\r\n1 Main St", u"", c.fresh);
        ASSERT_EQ(doc->Sections().size(), c.sections) << c.where;
        // The caret ends up in the envelope, so its paragraph leads to the envelope's section.
        const TSection &section = *doc->SectionOfPar(doc->Caret.Par);
        EXPECT_EQ(section.PageSetup.PageWidth, settings.Width) << c.where;
        EXPECT_EQ(section.PageSetup.PageHeight, settings.Height) << c.where;
        EXPECT_EQ(section.PageSetup.LeftMargin, 0) << c.where;
        if (c.sections > 1) {
            for (ObjectHandle slot : section.HeaderFooter)
                EXPECT_NE(slot, kNoHandle) << c.where;
        }
        const std::vector<std::string> plain = Plain();
        EXPECT_NE(std::find(plain.begin(), plain.end(), "Ann Lee"), plain.end()) << c.where;
        if (c.text != "{23=2}") {
            // The old text is still the last main paragraph, which shows that the envelope was put
            // before it.
            EXPECT_EQ(Plain()[size_t(doc->MainCount() - 1)], "letter") << c.where;
        }
        const std::vector<std::string> after = Texts();
        // A single undo must take back everything the request did, including the added section.
        // The texts were saved just before so that redo can be compared with them.
        Undo();
        EXPECT_EQ(Texts(), before) << c.where << ": undo";
        EXPECT_EQ(doc->Sections().size(), 1u) << c.where << ": undo";
        Redo();
        EXPECT_EQ(Texts(), after) << c.where << ": redo";
    }
}

// Empty lines at the end of an address are dropped, and the other lines become one paragraph each,
// the return address first. Style 37 marks return address paragraphs and 36 delivery paragraphs.
// With fresh set, the document's own empty paragraph must not remain as an extra one.
TEST_F(EnvelopeHyphenationTest, AddressesKeepTheirLineEndsAsTheyShouldAndStandWhereConfigured)
{
    struct Case
    {
        const char *where;
        std::u16string returnAddress;
        std::u16string delivery;
        std::vector<std::string> paragraphs;
        std::vector<int32_t> styles;
    };
    const Case cases[] = {
        {"no return address",
         u"",
         u"Ann Lee\r\n1 Main St\r\n\r\n",
         {"Ann Lee", "1 Main St"},
         {36, 36}},
        {"a return address ending in two empty lines",
         u"Bo Ray\r\nElm Rd\r\n\r\n\r\n",
         u"Ann Lee\r\n",
         {"Bo Ray", "Elm Rd", "Ann Lee"},
         {37, 37, 36}},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Par("{23=2}");
        Caret(0, 0);
        Envelope(c.delivery, c.returnAddress, 1);
        EXPECT_EQ(Plain(), c.paragraphs) << c.where;
        EXPECT_EQ(StyleIds(0), c.styles) << c.where;
        // Index of the first delivery paragraph: total paragraphs less delivery lines. The first
        // case, recognised by the "n" of its name, has two such lines, so 2 - 2 = 0; the other has
        // one, so 3 - 1 = 2. A new case has to fit this rule.
        const int32_t delivery = int32_t(c.paragraphs.size()) - (c.where[0] == 'n' ? 2 : 1);
        const TParAttrs &first = doc->ParagraphAt(delivery)->Attrs();
        // Positions in the settings are ten-thousandths of the page size. Multiplying before
        // dividing keeps the integer division from cutting them to 0.
        EXPECT_EQ(first.LeftIndent, settings.Width * settings.DeliveryLeft / 10000) << c.where;
        if (c.returnAddress.empty()) {
            EXPECT_EQ(first.SpaceBefore, settings.Height * settings.DeliveryTop / 10000) << c.where;
        } else {
            // The paragraphs of the return address already take up part of the height, so less
            // space is needed to reach the same place.
            EXPECT_LT(first.SpaceBefore, settings.Height * settings.DeliveryTop / 10000) << c.where;
            EXPECT_EQ(doc->ParagraphAt(0)->Attrs().LeftIndent,
                      settings.Width * settings.ReturnLeft / 10000)
                << c.where;
        }
    }
}

TEST_F(EnvelopeHyphenationTest, HyphenationAsksWordByWordSkipsMarkedParagraphsAndStopsOnCancel)
{
    // The words are long so that many do not fit on the rest of a line, which is what gives the
    // run something to ask about.
    const std::string words =
        "aaaa bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb cccccccccccccccccccccccccccccccc "
        "ddddddddddddddddddddddddddddddddd eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee "
        "fffffffffffffffffffffffffffffff ggggggggggggggggggggggggggggggggggg";
    struct Case
    {
        const char *where;
        int32_t marked; // paragraphs with the no-hyphenation attribute
        std::vector<HyphenationAnswer> answers;
        bool cancelled;
        int32_t hyphens; // optional hyphens afterwards
    };
    // Each script runs out before the questions do, so all three runs end cancelled. In the second
    // case the answers put in one hyphen each and the third question cancels, leaving 2. A split
    // point of -1 accepts the question without changing the word.
    const Case cases[] = {
        {"two marked paragraphs are reported", 2, {}, true, 0},
        {"cancel keeps the hyphens put in before", 0, {{true, 4}, {true, 5}}, true, 2},
        {"OK without a split point puts none in", 0, {{true, -1}}, true, 0},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        for (int32_t i = 0; i < c.marked; ++i)
            Par(words + "{23=2}").Attrs().NoHyphenation = 1;
        // This unmarked paragraph comes last, so a run must pass over the marked ones before its
        // first question. The doubled text makes sure that the two scripted answers are used up
        // and another question follows.
        Par(words + " " + words + "{23=2}");
        Caret(0, 0);
        // A new switch for each case starts with checking on, so the check after the run proves
        // that it was restored.
        SpellingSwitch spelling;
        ScriptedDialog dialog;
        dialog.answers = c.answers;
        dialog.spelling = &spelling;
        const HyphenationRunResult result = RunHyphenation(*doc, doc->Hyphenation, dialog);
        EXPECT_EQ(
            std::count(dialog.spellingWhenAsked.begin(), dialog.spellingWhenAsked.end(), true), 0)
            << c.where << ": background spelling stays off during the run";
        EXPECT_TRUE(spelling.on) << c.where << ": and is on again afterwards";
        EXPECT_EQ(result.Skipped, c.marked) << c.where;
        EXPECT_EQ(result.Cancelled, c.cancelled) << c.where;
        EXPECT_EQ(OptionalHyphens(), c.hyphens) << c.where;
        ASSERT_FALSE(dialog.asked.empty()) << c.where;
        // The suggested split must leave at least one character before it, and the question must
        // offer the possible points.
        EXPECT_GE(dialog.asked[0].Suggested, 1) << c.where;
        EXPECT_FALSE(dialog.asked[0].Points.empty()) << c.where;
        // Hyphenating by hand must not turn automatic hyphenation on.
        EXPECT_EQ(doc->Hyphenation.Automatic, 0) << c.where;
    }
    // The closing message mentions skipped paragraphs only when there were some.
    EXPECT_NE(HyphenationDoneMessage(2).find(u"skipped over 2 paragraph(s)"), WideString::npos);
    EXPECT_EQ(HyphenationDoneMessage(0), u"Hyphenation is complete.");
}

} // namespace

namespace {

// The note is inserted at offset 2, right after "ab", so its reference is character 2. The
// character itself is the same in both rounds; only the number shown for it changes, from "1" to
// "100".
TEST_F(EnvelopeHyphenationTest, AnAutomaticNoteNumberTakesTheWidthOfItsNumberText)
{
    RegisterNoteOperations();
    Par("ab{23=2}");
    Caret(0, 2);
    TInsertNote_Options options;
    Perform(*doc, TInsertNoteRequest{options});
    std::vector<int32_t> widths;
    for (int32_t start : {1, 100}) {
        doc->Sections().back()->Footnotes.StartNumber = start;
        // Changing the start number alone is not enough: the notes are numbered again first, and
        // only then is the paragraph laid out, so that the width comes from the new text.
        NumberNotes(*doc);
        TPar &par = *doc->ParagraphAt(0);
        EXPECT_EQ(NoteNumberTextAt(*doc, par, 2), platform::Utf8ToWide(std::to_string(start)));
        par.ResetLayout(true, 9000);
        const TLine &line = *par.Lines().front();
        // Character 2 reaches from position 2 to position 3 of the line, so the difference is its
        // width.
        widths.push_back(line.Positions[3] - line.Positions[2]);
    }
    // Three digits against one should be about three times as wide; asking for more than twice
    // leaves room for rounding and for digits of unequal width.
    EXPECT_GT(widths[1], 2 * widths[0]);
}

} // namespace
