// ocChangeCase on real paragraphs: the word or sentence at a caret, the five case kinds,
// the keyboard-layout conversion with injected layout lists, and what survives: codes,
// paragraph marks and their formats, one undo step.
#include "TextOpsFixture.h"

#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/undo/TOperationHistory.h"
#include "editing/ChangeCase.h"
#include "foundation/languages/TLayoutManager.h"

#include <gtest/gtest.h>

namespace {

// The desktop's layouts as the tests name them; the message is counted.
class InjectedLayouts : public KeyboardLayoutServices
{
public:
    explicit InjectedLayouts(std::vector<AnsiString> names) : names_(std::move(names)) {}
    void ReloadLayouts() override { GetLayoutManager().SetLayouts(names_, 0); }
    void ShowTooFewLayouts() override { ++messages; }
    // Accepts the proposed pair unchanged and notes it, so a test can see what the user would have
    // been offered.
    bool ChooseLayouts(int32_t &source, int32_t &target) override
    {
        asked = {source, target};
        return true;
    }

    int messages = 0;
    // -1 stands for not asked yet, as no layout has that index.
    std::pair<int32_t, int32_t> asked{-1, -1};

private:
    std::vector<AnsiString> names_;
    // Puts this object into the service slot for as long as it lives. Being the last member, it is
    // set up after the names and torn down before them, so the service is never reachable without
    // its list.
    ScopedService<KeyboardLayoutServices> installed_{KeyboardLayoutServicesSlot(), *this};
};

class ChangeCaseTest : public TextOpsTest
{
protected:
    ChangeCaseTest() { RegisterChangeCaseOperation(); }

    void Run(TChangeCaseKind kind, TLayoutChoice layouts = {})
    {
        // The selection is kept, which lets a test call Run twice in a row on the same text. The
        // layouts are passed by address, and the parameter outlives the call.
        Perform(*doc, TChangeCaseRequest{.Fragment = &doc->Selection(),
                                         .Kind = kind,
                                         .Options = kChangeCaseKeepSelection,
                                         .Layouts = &layouts});
    }
    void SelectAll()
    {
        const int32_t last = doc->ParagraphCount() - 1;
        // Length() counts the closing mark, so 1 is taken off to leave the last paragraph's mark
        // outside the selection; the marks of earlier paragraphs are inside.
        Select(0, 0, last, doc->ParagraphAt(last)->Length() - 1);
    }
    // The index is that of the last step done and is -1 for an empty history, which makes this 0.
    int32_t UndoCount() const { return doc->History().Index() + 1; }
};

TEST_F(ChangeCaseTest, ACaretConvertsTheWordAroundItAndEmptySpaceNothing)
{
    Par("one two  three{23=2}");
    Caret(0, 5);
    Run(ccUpper);
    EXPECT_EQ(Plain(), std::vector<std::string>{"one TWO  three"});
    EXPECT_EQ(UndoCount(), 1);
    Caret(0, 8); // between the two blanks
    Run(ccUpper);
    EXPECT_EQ(Plain(), std::vector<std::string>{"one TWO  three"});
    // With no word at the caret, no step is recorded, so the count stays at 1.
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(ChangeCaseTest, KindsOverASelection)
{
    // Sentence and heading case keep capitals such as NASA or USA when the rest of the text is in
    // mixed case. Text wholly in capitals is lowered first, or "ALL CAPITALS HERE" would come out
    // unchanged.
    struct Case
    {
        std::string Text;
        TChangeCaseKind Kind;
        std::string Expected;
    };
    const Case cases[] = {
        {"Mixed Case", ccUpper, "MIXED CASE"},
        {"Mixed CASE", ccLower, "mixed case"},
        {"Mixed CASE", ccInvert, "mIXED case"},
        {"HELLO THERE. GOOD DAY.", ccSentence, "Hello there. Good day."},
        {"the NASA team flew. it landed.", ccSentence, "The NASA team flew. It landed."},
        {"a tale of the USA and more", ccHeading, "A Tale Of The USA And More"},
        {"ALL CAPITALS HERE", ccHeading, "All Capitals Here"},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Par(c.Text + "{23=2}");
        SelectAll();
        Run(c.Kind);
        EXPECT_EQ(Plain(), std::vector<std::string>{c.Expected}) << c.Text;
    }
}

TEST_F(ChangeCaseTest, CodesAndParagraphsSurviveAndOneUndoRestores)
{
    Pars({"ab{2=1}cd{2=0}{23=1}ef{23=2}", "gh{23=2}", "ij{23=2}"});
    // A value set on the paragraph the selection runs through, to show that converting its text
    // keeps the paragraph's own format.
    doc->ParagraphAt(1)->Attrs().Alignment = 2;
    const std::vector<std::string> before = Texts();
    Select(0, 1, 2, 0); // ends with the second paragraph's mark
    Run(ccUpper);
    // The selection starts at offset 1 and ends at offset 0 of the third paragraph, so the first
    // "a" and all of "ij" keep their case. The codes stay between the same letters.
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"aB{2=1}CD{2=0}{23=1}EF{23=2}", "GH{23=2}", "ij{23=2}"}));
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().Alignment, 2);
    EXPECT_EQ(doc->ParagraphCount(), 3);
    EXPECT_EQ(UndoCount(), 1);
    Undo();
    EXPECT_EQ(Texts(), before);
}

TEST_F(ChangeCaseTest, OneLayoutShowsTheMessageAndRecordsNothing)
{
    // A single layout makes no pair to convert between.
    InjectedLayouts layouts({"us"});
    Par("yes{23=2}");
    SelectAll();
    Run(ccKeyboardLayout);
    EXPECT_EQ(layouts.messages, 1);
    EXPECT_EQ(Plain(), std::vector<std::string>{"yes"});
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(ChangeCaseTest, LayoutConversionKeysTheTextAgainInOneStep)
{
    InjectedLayouts layouts({"us", "de"});
    Par("yes{23=2}");
    SelectAll();
    // From index 0, us, to index 1, de: Y and Z swap places on these keyboards while e and s stay
    // put, so "yes" becomes "zes". The target layout is active afterwards.
    Run(ccKeyboardLayout, {lmGivenPair, 0, 1});
    EXPECT_EQ(Plain(), std::vector<std::string>{"zes"});
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(GetLayoutManager().ActiveIndex(), 1);
    Run(ccKeyboardLayout, {lmGivenPair, 1, 0});
    EXPECT_EQ(Plain(), std::vector<std::string>{"yes"});
    // Each conversion is a step of its own, so one undo takes back only the return to "yes".
    Undo();
    EXPECT_EQ(Plain(), std::vector<std::string>{"zes"});
}

TEST_F(ChangeCaseTest, TheProposedPairGoesFromTheTextsLayoutToTheOneBefore)
{
    InjectedLayouts layouts({"de", "us", "fr"});
    Par("{22=1033}text{23=2}");
    SelectAll();
    Run(ccKeyboardLayout, {lmAskUser, 0, 0});
    // The text's language leads to "us" at index 1 as the source, and the layout before it in the
    // list, index 0, is the target.
    EXPECT_EQ(layouts.asked, (std::pair<int32_t, int32_t>{1, 0})); // English text
    Run(ccKeyboardLayout, {lmToPreviousLayout, 0, 0});
    EXPECT_EQ(layouts.asked, (std::pair<int32_t, int32_t>{1, 0})); // not asked again
}

TEST(CaseMappingTest, OneCharacterAtATimeAndTheCycle)
{
    EXPECT_EQ(MapTextCase(u"straße \u01C6", ccUpper), u"STRAßE \u01C4"); // ß would grow
    // The character takes two UTF-16 units but is mapped as one, and the x after it is still
    // converted.
    EXPECT_EQ(MapTextCase(u"\U00010428x", ccUpper), u"\U00010400X");     // outside the BMP
    // The cycle: lower, heading, upper, lower.
    const std::pair<WideString, TChangeCaseKind> cases[] = {
        {u"some words", ccHeading}, {u"Some Words", ccUpper}, {u"SOME WORDS", ccLower},
        {u"sOME", ccUpper},         {u"42", ccHeading},
    };
    // "sOME" is none of the three forms in the cycle and goes to upper case; "42" has no letters
    // and is treated like lower case.
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(NextCycleCaseKind(text), expected);
}

} // namespace
