/*
 * Checks the rules of a message box without showing one: which buttons appear, which is the
 * default, what Esc and closing answer, what text is displayed and where the parts are placed. A
 * request is turned into a model, which is then asked for these results. Remembered answers live
 * outside the model in a table indexed by message entry, so a click on one model affects models
 * made later for the same entry. The layout tests feed in fixed measures, so the expected
 * rectangles can be worked out by hand.
 */
#include "foundation/TMessageBoxModel.h"

#include "foundation/ModalResult.h"
#include "foundation/settings/OptionalMessageAnswers.h"

#include <gtest/gtest.h>

namespace {

// Without an entry the box belongs to no optional message, so it has no check box and no
// remembered answer.
TMessageBoxModel Box(TMsgDlgButtons buttons, int32_t entry = kNoOptionalMessage)
{
    TMessageBoxRequest request;
    request.text = "Text";
    request.kind = mtConfirmation;
    request.buttons = buttons;
    request.entry = entry;
    return TMessageBoxModel(request);
}

class TMessageBoxModelTest : public ::testing::Test
{
protected:
    // The answers are shared by the whole process. Without this reset an answer stored by one test
    // would decide the result of another.
    void TearDown() override
    {
        for (int32_t entry = 0; entry < kOptionalMessageCount; ++entry)
            SetOptionalMessageAnswer(entry, 0);
    }
};

// An empty escape means that Esc does nothing, whereas close has a value in every case, because a
// window can be closed whatever its buttons are.
struct ButtonRulesCase
{
    TMsgDlgButtons buttons;
    std::vector<int32_t> order;
    int32_t defaultButton;
    std::optional<int32_t> escape;
    int32_t close;
};

TEST_F(TMessageBoxModelTest, DefaultEscapeAndCloseFollowTheButtonSet)
{
    const TMsgDlgButtons noIgnore = ButtonBit(mbNo) | ButtonBit(mbIgnore);
    const TMsgDlgButtons retryIgnore = ButtonBit(mbRetry) | ButtonBit(mbIgnore);
    const ButtonRulesCase cases[] = {
        {mbSetOK, {mbOK}, mbOK, mrOk, mrOk},
        {mbSetYesNo, {mbYes, mbNo}, mbYes, mrNo, mrNo},
        {mbSetYesNoCancel, {mbYes, mbNo, mbCancel}, mbYes, mrCancel, mrCancel},
        {mbSetCancelRetry, {mbCancel, mbRetry}, mbRetry, mrCancel, mrCancel},
        // No Esc button; closing answers Abort, a button of the set.
        {mbSetAbortRetry, {mbAbort, mbRetry}, mbRetry, std::nullopt, mrAbort},
        {noIgnore, {mbNo, mbIgnore}, kNoButton, mrNo, mrNo},
        {retryIgnore, {mbRetry, mbIgnore}, mbRetry, std::nullopt, mrRetry},
    };
    for (const ButtonRulesCase &c : cases) {
        SCOPED_TRACE(c.buttons);
        TMessageBoxModel model = Box(c.buttons);
        EXPECT_EQ(model.Buttons(), c.order);
        EXPECT_EQ(model.DefaultButton(), c.defaultButton);
        EXPECT_EQ(model.Escape(), c.escape);
        EXPECT_EQ(model.CloseResult(), c.close);
    }
}

TEST_F(TMessageBoxModelTest, OneShotDefaultAndLastButtonRearrangeTheRow)
{
    TMessageBoxRequest request;
    request.buttons = mbSetYesNoCancel;
    request.defaultButton = mbNo;
    request.lastButton = mbYes;
    TMessageBoxModel model(request);
    // Yes moves to the end and the others keep their order, so Yes, No, Cancel becomes No, Cancel,
    // Yes.
    EXPECT_EQ(model.Buttons(), (std::vector<int32_t>{mbNo, mbCancel, mbYes}));
    EXPECT_EQ(model.DefaultButton(), mbNo);

    // Buttons outside the set are ignored.
    request.buttons = mbSetYesNo;
    request.defaultButton = mbCancel;
    request.lastButton = mbRetry;
    TMessageBoxModel other(request);
    EXPECT_EQ(other.Buttons(), (std::vector<int32_t>{mbYes, mbNo}));
    EXPECT_EQ(other.DefaultButton(), mbYes);
}

TEST_F(TMessageBoxModelTest, RememberedAnswerMustBeAButtonOfTheSet)
{
    // The high bit marks an answer as stored and the rest names the button: 0x80 is Yes and 0x81
    // is No. 0x7F lacks the mark, and the last three values name no button of the Yes/No set.
    const std::pair<uint8_t, std::optional<int32_t>> cases[] = {
        {0x00, std::nullopt}, {0x7F, std::nullopt}, {0x80, mrYes},        {0x81, mrNo},
        {0x83, std::nullopt}, {0x8A, std::nullopt}, {0xFF, std::nullopt},
    };
    for (auto [answer, expected] : cases) {
        SetOptionalMessageAnswer(0, answer);
        EXPECT_EQ(Box(mbSetYesNo, 0).RememberedResult(), expected) << int(answer);
    }
    EXPECT_EQ(Box(mbSetYesNo).RememberedResult(), std::nullopt);
}

TEST_F(TMessageBoxModelTest, TickedClickRemembersAnyAnswerButCancel)
{
    // The steps share entry 3 and build on each other: a ticked Cancel and an unticked No must
    // both leave it at 0 before the ticked No stores 0x81. A new model for the same entry then
    // finds the answer.
    TMessageBoxModel model = Box(mbSetYesNoCancel, 3);
    EXPECT_EQ(model.Click(mbCancel, true), mrCancel);
    EXPECT_FALSE(model.AnswerRemembered());
    EXPECT_EQ(GetOptionalMessageAnswer(3), 0);

    EXPECT_EQ(model.Click(mbNo, false), mrNo);
    EXPECT_EQ(GetOptionalMessageAnswer(3), 0);

    EXPECT_EQ(model.Click(mbNo, true), mrNo);
    EXPECT_TRUE(model.AnswerRemembered());
    EXPECT_EQ(GetOptionalMessageAnswer(3), 0x81);
    EXPECT_EQ(Box(mbSetYesNoCancel, 3).RememberedResult(), mrNo);
}

TEST_F(TMessageBoxModelTest, CheckBoxAndHintDependOnTheSet)
{
    TMessageBoxModel ok = Box(mbSetOK, 8);
    EXPECT_TRUE(ok.HasCheckBox());
    EXPECT_FALSE(ok.HasHint());
    EXPECT_EQ(ok.CheckBoxCaption(), "Do not &show this message again");

    TMessageBoxModel yesNo = Box(mbSetYesNo, 0);
    EXPECT_TRUE(yesNo.HasHint());
    EXPECT_EQ(yesNo.CheckBoxCaption(), "Do not a&sk again");

    EXPECT_FALSE(Box(mbSetYesNo).HasCheckBox());
}

TEST_F(TMessageBoxModelTest, DisplayTextShowsAmpersandsLiterally)
{
    // The control takes a single "&" as a shortcut mark, so it has to be doubled to be seen. CR
    // and CR LF both become one LF.
    const std::pair<const char *, const char *> cases[] = {
        {"Save & close?", "Save && close?"},
        {"One\rTwo\r\nThree", "One\nTwo\nThree"},
        {"-", "- "},
        {"--", "--"},
    };
    for (auto [text, shown] : cases) {
        TMessageBoxRequest request;
        request.text = text;
        EXPECT_EQ(TMessageBoxModel(request).DisplayText(), shown);
    }
}

TEST_F(TMessageBoxModelTest, CaptionIsTheKindsUnlessReplaced)
{
    TMessageBoxRequest request;
    const char *captions[] = {"Warning", "Error", "Information", "Confirm"};
    // The kind doubles as the index into captions, so the array must stand in the order of the mt
    // constants.
    for (uint8_t kind = mtWarning; kind <= mtConfirmation; ++kind) {
        request.kind = kind;
        EXPECT_EQ(TMessageBoxModel(request).Caption(), captions[kind]);
    }
    request.caption = "Spelling";
    EXPECT_EQ(TMessageBoxModel(request).Caption(), "Spelling");
}

TEST_F(TMessageBoxModelTest, SizesScaleWithTheScreen)
{
    EXPECT_EQ(Box(mbSetOK).ButtonWidth(96), 83);
    // 83 * 144 / 96 is 124.5, and the fraction is dropped.
    EXPECT_EQ(Box(mbSetOK).ButtonWidth(144), 124);
    TMessageBoxRequest wide;
    wide.wideButtons = true;
    EXPECT_EQ(TMessageBoxModel(wide).ButtonWidth(96), 166);

    EXPECT_EQ(TMessageBoxModel::MaxTextWidth(96, 1920), 450);
    EXPECT_EQ(TMessageBoxModel::MaxTextWidth(144, 1920), 675);
    // The limit is 450 pixels at 96 dpi, but no more than half the screen: 800 / 2 = 400 is
    // smaller. On a screen 1920 wide the half is 960 and does not matter.
    EXPECT_EQ(TMessageBoxModel::MaxTextWidth(96, 800), 400);
}

// Check box and hint sizes keep the defaults of the struct; a test that needs them sets them
// itself.
TMessageBoxMeasures Measures()
{
    TMessageBoxMeasures m;
    m.margin = 10;
    m.vertSpacing = 8;
    m.buttonWidth = 83;
    m.buttonHeight = 23;
    m.buttonGap = 6;
    m.textWidth = 200;
    m.textHeight = 20;
    m.iconSize = 32;
    return m;
}

TEST_F(TMessageBoxModelTest, LayoutCentresTheButtonsUnderTheTextBlock)
{
    TMessageBoxLayout layout = Box(mbSetYesNo).Layout(Measures());
    // Text 200 + icon 32 + margin; block as tall as the icon.
    EXPECT_EQ(layout.clientWidth, 262);
    EXPECT_EQ(layout.clientHeight, 32 + 23 + 3 * 8);
    EXPECT_EQ(layout.icon, (TRect{10, 8, 42, 40}));
    EXPECT_EQ(layout.text, (TRect{52, 8, 252, 40}));
    ASSERT_EQ(layout.buttons.size(), 2u);
    // The row is 2 * 83 + 6 = 172 wide, so it starts at (262 - 172) / 2 = 45, and the second
    // button at 45 + 83 + 6 = 134. The top is 8 + 32 + 8 = 48.
    EXPECT_EQ(layout.buttons[0], (TRect{45, 48, 128, 71}));
    EXPECT_EQ(layout.buttons[1], (TRect{134, 48, 217, 71}));
    EXPECT_EQ(layout.hintExtraHeight, 0);
}

TEST_F(TMessageBoxModelTest, LayoutWithCheckBoxShiftsTheButtonsRight)
{
    TMessageBoxMeasures m = Measures();
    m.checkBoxWidth = 150;
    m.checkBoxHeight = 17;
    m.hintHeight = 30;
    TMessageBoxLayout layout = Box(mbSetYesNo, 0).Layout(m);
    // Buttons 172 + check box 150 + 2 margins outweigh the text.
    EXPECT_EQ(layout.clientWidth, 362);
    // 20 pixels are left over and a quarter of them goes before the buttons: 170 + 5 = 175.
    EXPECT_EQ(layout.buttons[0].left, 150 + 20 + (362 - 20 - 150 - 172) / 4);
    // The box shares its bottom edge, 71, with the buttons and starts half a margin from the left.
    EXPECT_EQ(layout.checkBox, (TRect{5, 71 - 17, 155, 71}));
    EXPECT_EQ(layout.hint, (TRect{10, 79, 352, 109}));
    // The hint adds its height of 30 and one spacing of 8 to the window.
    EXPECT_EQ(layout.hintExtraHeight, 38);
}

} // namespace
