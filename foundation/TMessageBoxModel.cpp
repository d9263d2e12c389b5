/*
 * Turns one message box request into answers and coordinates without touching a window. The
 * constructor fixes the button order, which the layout and the closing rule then follow.
 * RememberedResult reads the stored answer for the request's entry and Click writes it, so the
 * first is meant to be asked before the box is shown. Layout works purely from measured sizes and
 * changes no state.
 */
#include "foundation/TMessageBoxModel.h"

#include "embedded/UITextIds.h"
#include "foundation/ModalResult.h"
#include "foundation/languages/LanguagePack.h"
#include "foundation/settings/OptionalMessageAnswers.h"
#include "foundation/text/UITextCatalogue.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint8_t kLastKind = mtConfirmation;

// Help is a valid index but not an answer, so it is neither remembered nor picked when the window
// is closed.
bool IsAnswerButton(int32_t button)
{
    return button >= 0 && button < MsgDlgBtnCount && button != mbHelp;
}

// The search resumes behind the inserted text. Replacing "&" by "&&" therefore ends: "a&b" becomes
// "a&&b" and the new characters are not matched again.
void ReplaceAll(AnsiString &text, const AnsiString &from, const AnsiString &to)
{
    for (size_t at = text.find(from); at != AnsiString::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Every "&" doubled so it shows literally; a lone "-" would draw as a separator line.
AnsiString EscapeAmpersands(const AnsiString &text)
{
    if (text == "-")
        return "- ";
    AnsiString result = text;
    ReplaceAll(result, "&", "&&");
    return result;
}

// The order of the list is the priority: the first listed button that is in the set wins, wherever
// it stands in the row.
std::optional<int32_t> FirstInSet(TMsgDlgButtons set, std::initializer_list<int32_t> buttons)
{
    for (int32_t button : buttons)
        if (HasButton(set, button))
            return button;
    return std::nullopt;
}

} // namespace

// Buttons line up by ascending index, with lastButton held back and appended at the end. A
// lastButton outside the set adds nothing.
TMessageBoxModel::TMessageBoxModel(TMessageBoxRequest request) : request_(std::move(request))
{
    for (int32_t button = 0; button < MsgDlgBtnCount; ++button)
        if (HasButton(request_.buttons, button) && button != request_.lastButton)
            order_.push_back(button);
    if (request_.lastButton != kNoButton && HasButton(request_.buttons, request_.lastButton))
        order_.push_back(request_.lastButton);
}

std::optional<int32_t> TMessageBoxModel::RememberedResult() const
{
    if (request_.entry == kNoOptionalMessage)
        return std::nullopt;
    uint8_t answer = GetOptionalMessageAnswer(request_.entry);
    // The stored byte is a button index combined with a flag bit. Masking the flag off leaves the
    // index, which counts only if the flag was set.
    int32_t button = answer & ~kRememberedAnswerFlag;
    // A damaged settings file may hold any byte: only a button of the set answers.
    if ((answer & kRememberedAnswerFlag) == 0 || !IsAnswerButton(button) ||
        !HasButton(request_.buttons, button))
        return std::nullopt;
    return ButtonResult(button);
}

AnsiString TMessageBoxModel::Caption() const
{
    if (!request_.caption.empty())
        return request_.caption;
    return request_.kind <= kLastKind ? GetUIText(KindCaptionId(request_.kind)) : AnsiString();
}

AnsiString TMessageBoxModel::DisplayText() const
{
    AnsiString text = EscapeAmpersands(request_.text);
    // Pairs must go first; if single CRs were replaced before them, each CR LF would become two
    // line breaks.
    ReplaceAll(text, "\r\n", "\n");
    ReplaceAll(text, "\r", "\n");
    if (LanguagePackState().frenchUI) {
        ReplaceAll(text, " ?", "\u00A0?");
        ReplaceAll(text, " :", "\u00A0:");
    }
    return text;
}

AnsiString TMessageBoxModel::ButtonCaption(int32_t button) const
{
    return GetUIText(ButtonCaptionId(button));
}

int32_t TMessageBoxModel::DefaultButton() const
{
    // A requested default outside the set is ignored and the fixed priority applies. A set with
    // none of the four, such as Abort alone, yields kNoButton.
    if (request_.defaultButton != kNoButton && HasButton(request_.buttons, request_.defaultButton))
        return request_.defaultButton;
    return FirstInSet(request_.buttons, {mbOK, mbYes, mbRetry, mbCancel}).value_or(kNoButton);
}

// For Yes and No this gives No. A set with Yes alone gives kNoButton, and Escape then returns no
// answer.
int32_t TMessageBoxModel::EscapeButton() const
{
    return FirstInSet(request_.buttons, {mbCancel, mbNo, mbOK}).value_or(kNoButton);
}

bool TMessageBoxModel::HasCheckBox() const
{
    return request_.entry != kNoOptionalMessage;
}

AnsiString TMessageBoxModel::CheckBoxCaption() const
{
    // Compared as a whole set, so OK together with Help already gets the "ask" wording, and
    // HasHint treats it the same way.
    return GetUIText(request_.buttons == mbSetOK ? kTextDoNotShowThisMessageAgain
                                                 : kTextDoNotAskAgain);
}

bool TMessageBoxModel::HasHint() const
{
    return HasCheckBox() && request_.buttons != mbSetOK;
}

AnsiString TMessageBoxModel::HintText() const
{
    return GetUIText(kTextPleaseClickOnTheRelevantButton);
}

int32_t TMessageBoxModel::Click(int32_t button, bool checkBoxTicked)
{
    if (checkBoxTicked && HasCheckBox() && IsAnswerButton(button) && button != mbCancel) {
        SetOptionalMessageAnswer(request_.entry, kRememberedAnswerFlag | button);
        answerRemembered_ = true;
    }
    return ButtonResult(button);
}

std::optional<int32_t> TMessageBoxModel::Escape() const
{
    int32_t button = EscapeButton();
    if (button == kNoButton)
        return std::nullopt;
    return ButtonResult(button);
}

int32_t TMessageBoxModel::CloseResult() const
{
    // Closing answers with a button of the set, so a caller never sees an answer it did
    // not offer: Cancel, else No, else OK, else Abort, else the first button.
    std::optional<int32_t> button = FirstInSet(request_.buttons, {mbCancel, mbNo, mbOK, mbAbort});
    if (!button) {
        // Reached for sets without any of the four above. The first answer button in display order
        // is taken; an empty set, or one with Help alone, falls back to mrCancel.
        auto first = std::find_if(order_.begin(), order_.end(), IsAnswerButton);
        if (first == order_.end())
            return mrCancel;
        button = *first;
    }
    return ButtonResult(*button);
}

int32_t TMessageBoxModel::ButtonWidth(int32_t dpi) const
{
    int32_t width = request_.wideButtons ? 166 : 83;
    // Multiplying first keeps the precision: 83 at 120 DPI is 9960 / 96 = 103, rounded down,
    // whereas 83 / 96 would already be 0.
    return width * dpi / 96;
}

int32_t TMessageBoxModel::MaxTextWidth(int32_t dpi, int32_t screenWidth)
{
    // At 144 DPI the limit is 675, but a screen 1200 wide lowers it to 600.
    return std::min(450 * dpi / 96, screenWidth / 2);
}

int32_t TMessageBoxModel::TotalButtonWidth(const TMessageBoxMeasures &m) const
{
    auto n = static_cast<int32_t>(order_.size());
    // n buttons have n - 1 gaps between them; without the test an empty row would come out as
    // minus one gap.
    return n == 0 ? 0 : n * m.buttonWidth + (n - 1) * m.buttonGap;
}

// Centres the row when there is no check box. Otherwise the row starts after the check box, with a
// quarter of the free width before it: margin 10, check box 100, buttons 200 and client width 440
// leave 120 free, so the row starts at 100 + 20 + 30 = 150.
int32_t TMessageBoxModel::FirstButtonLeft(const TMessageBoxMeasures &m, int32_t clientWidth) const
{
    int32_t total = TotalButtonWidth(m);
    if (!HasCheckBox())
        return (clientWidth - total) / 2;
    return m.checkBoxWidth + 2 * m.margin +
           (clientWidth - 2 * m.margin - m.checkBoxWidth - total) / 4;
}

TMessageBoxLayout TMessageBoxModel::Layout(const TMessageBoxMeasures &m) const
{
    TMessageBoxLayout layout;
    // Includes the margin between icon and text, so without an icon the text starts right at the
    // left margin.
    int32_t iconPart = m.iconSize > 0 ? m.iconSize + m.margin : 0;
    int32_t blockHeight = std::max(m.textHeight, m.iconSize);
    int32_t buttonPart = TotalButtonWidth(m);
    if (HasCheckBox())
        buttonPart += m.checkBoxWidth + 2 * m.margin;

    // The wider of the text row and the button row decides. This must be settled before
    // FirstButtonLeft, which shares out the width that is left over.
    layout.clientWidth = std::max(m.textWidth + iconPart, buttonPart) + 2 * m.margin;
    // The three spacings lie above the text block, between block and buttons, and below the
    // buttons. With a block of 40, buttons of 25 and spacing 10, the height is 95 and the buttons
    // start at 60.
    layout.clientHeight = blockHeight + m.buttonHeight + 3 * m.vertSpacing;
    if (m.iconSize > 0)
        layout.icon = {m.margin, m.vertSpacing, m.margin + m.iconSize, m.vertSpacing + m.iconSize};
    int32_t textLeft = m.margin + iconPart;
    layout.text = {textLeft, m.vertSpacing, textLeft + m.textWidth, m.vertSpacing + blockHeight};

    int32_t buttonTop = blockHeight + 2 * m.vertSpacing;
    int32_t left = FirstButtonLeft(m, layout.clientWidth);
    for (size_t i = 0; i < order_.size(); ++i) {
        layout.buttons.push_back(
            {left, buttonTop, left + m.buttonWidth, buttonTop + m.buttonHeight});
        left += m.buttonWidth + m.buttonGap;
    }
    if (HasCheckBox()) {
        int32_t bottom = buttonTop + m.buttonHeight;
        // The check box shares its bottom edge with the buttons and sits half a margin from the
        // left.
        layout.checkBox = {m.margin / 2, bottom - m.checkBoxHeight, m.margin / 2 + m.checkBoxWidth,
                           bottom};
    }
    // clientHeight leaves the hint out, so its rectangle starts at the bottom edge of the client
    // area. Its width does not depend on hintHeight, so a first pass with height 0 already gives
    // the width to measure the hint at.
    if (HasHint()) {
        int32_t top = layout.clientHeight;
        layout.hint = {m.margin, top, layout.clientWidth - m.margin, top + m.hintHeight};
        layout.hintExtraHeight = m.hintHeight + m.vertSpacing;
    }
    return layout;
}
