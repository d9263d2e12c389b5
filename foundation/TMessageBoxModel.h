#pragma once
// One message box as plain rules: its caption and text, its buttons in display order,
// the buttons Enter and Esc press, what a click or closing the window answers, the
// remembered "Do not show again" answers, and where every part of the window goes.
// The window itself (forms/) only measures, shows and reports.
#include "foundation/Geometry.h"
#include "foundation/MessageBoxTables.h"
#include "platform/StringTypes.h"

#include <optional>
#include <vector>

constexpr int32_t kNoButton = -1;
constexpr int32_t kNoOptionalMessage = -1;

struct TMessageBoxRequest
{
    AnsiString text; // UTF-8, CR line breaks allowed
    uint8_t kind = mtInformation;
    TMsgDlgButtons buttons = mbSetOK;
    int32_t entry = kNoOptionalMessage;
    AnsiString caption;                // replaces the kind's caption when not empty
    int32_t defaultButton = kNoButton; // replaces the default rule when in the set
    int32_t lastButton = kNoButton;    // placed after all the others
    bool wideButtons = false;
};

// Pixel sizes the window takes from the screen and its fonts.
struct TMessageBoxMeasures
{
    int32_t margin = 0;
    int32_t vertSpacing = 0;
    int32_t buttonWidth = 0;
    int32_t buttonHeight = 0;
    int32_t buttonGap = 0;
    int32_t textWidth = 0;
    int32_t textHeight = 0;
    int32_t iconSize = 0; // 0 when the kind has no icon
    int32_t checkBoxWidth = 0;
    int32_t checkBoxHeight = 0;
    int32_t hintHeight = 0; // measured at the hint's width, which the layout gives
};

struct TMessageBoxLayout
{
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    TRect icon;
    TRect text;
    TRect checkBox;
    std::vector<TRect> buttons; // in display order
    // The hint goes under the buttons; showing it makes the window this much taller.
    TRect hint;
    int32_t hintExtraHeight = 0;
};

class TMessageBoxModel
{
public:
    explicit TMessageBoxModel(TMessageBoxRequest request);

    // The answer remembered for this box's optional message; empty when it is shown.
    std::optional<int32_t> RememberedResult() const;

    uint8_t Kind() const { return request_.kind; }
    const AnsiString &Text() const { return request_.text; }
    AnsiString Caption() const;
    // The text as the window shows it: "&" doubled (the window takes "&" as an
    // accelerator prefix), line breaks as LF, French punctuation kept off line ends.
    AnsiString DisplayText() const;

    const std::vector<int32_t> &Buttons() const { return order_; }
    AnsiString ButtonCaption(int32_t button) const;
    int32_t DefaultButton() const;
    int32_t EscapeButton() const;

    bool HasCheckBox() const;
    AnsiString CheckBoxCaption() const;
    // The hint under the buttons that explains the check box; not for the set {OK}.
    bool HasHint() const;
    AnsiString HintText() const;

    // What pressing a button answers. With the check box ticked, an answer other than
    // Cancel or Help is remembered for the optional message.
    int32_t Click(int32_t button, bool checkBoxTicked);
    // Esc presses the Esc button; empty when the set has none.
    std::optional<int32_t> Escape() const;
    // The answer when the window is closed without a button.
    int32_t CloseResult() const;
    // Whether a click has just silenced the optional message.
    bool AnswerRemembered() const { return answerRemembered_; }

    // Button width 83, or 166 with wide buttons, at the given DPI.
    int32_t ButtonWidth(int32_t dpi) const;
    // The text wraps at 450 pixels at 96 DPI, never wider than half the screen.
    static int32_t MaxTextWidth(int32_t dpi, int32_t screenWidth);
    TMessageBoxLayout Layout(const TMessageBoxMeasures &m) const;

private:
    int32_t TotalButtonWidth(const TMessageBoxMeasures &m) const;
    int32_t FirstButtonLeft(const TMessageBoxMeasures &m, int32_t clientWidth) const;

    TMessageBoxRequest request_;
    std::vector<int32_t> order_;
    bool answerRemembered_ = false;
};
