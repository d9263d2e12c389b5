/*
 * Keeps a number and its text in step both ways: SetValue formats the number into the text, and
 * typing arrives through textChanged and is read back by TextEdited. The tracking_ flag tells the
 * two apart. Typed text that is not valid leaves value_ as it was, so the validity checks read the
 * text afresh.
 */
#include "forms/TValEdit.h"

#include "foundation/MeasureUnits.h"
#include "foundation/MessageBox.h"
#include "foundation/text/TextArgs.h"
#include "platform/Unicode.h"

namespace {

QString ToQString(const WideString &text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TValEdit::TValEdit(QWidget *parent) : QLineEdit(parent)
{
    resize(kDefaultWidth, height());
    connect(this, &QLineEdit::textChanged, this, [this] { TextEdited(); });
    WriteText();
}

void TValEdit::Loaded()
{
    if (!blank_)
        WriteText();
}

void TValEdit::WriteText()
{
    // setText emits textChanged at once; with tracking on, TextEdited would take the program's own
    // text for typing and call OnValChange.
    tracking_ = false;
    setText(ToQString(FormatValue(rules_, value_)));
    tracking_ = true;
}

void TValEdit::SetValue(int32_t value)
{
    if (rules_.RangeChecking && (value < rules_.Min || value > rules_.Max))
        return;
    // Compares with the text, not value_, because invalid typing leaves value_ behind the text. A
    // blank edit takes the value even when it equals value_.
    if (!blank_ && ReadValue(rules_, text().toStdU16String()) == value)
        return;
    value_ = value;
    blank_ = false;
    WriteText();
    if (OnValChange)
        OnValChange();
}

// Leaves value_ alone, so ending the blank state shows the former number again. OnValChange is not
// called either way.
void TValEdit::SetBlank(bool blank)
{
    blank_ = blank;
    if (blank) {
        tracking_ = false;
        clear();
        tracking_ = true;
    } else {
        WriteText();
    }
}

// A valid text that reads as another value becomes the value; typing ends the blank state
// in every case.
void TValEdit::TextEdited()
{
    if (!tracking_)
        return;
    if (IsValid())
        if (const std::optional<int32_t> value = ReadValue(rules_, text().toStdU16String()))
            value_ = *value;
    blank_ = false;
    if (OnValChange)
        OnValChange();
}

void TValEdit::GetValueIfValid(int32_t &value) const
{
    // The unchecked dereference relies on CheckValue passing only text that ReadValue can read.
    if (IsValid())
        value = *ReadValue(rules_, text().toStdU16String());
}

void TValEdit::SetMeasure(int32_t twips)
{
    // The range in the rules therefore applies to hundredths of the unit, not to twips.
    SetValue(TwipsToUnitHundredths(twips));
}

int32_t TValEdit::GetMeasure() const
{
    return UnitHundredthsToTwips(value_);
}

void TValEdit::SetUnitTail()
{
    // Changes the rules only; the text shows the new tail when it is next written, for example by
    // Loaded.
    rules_.TailString = platform::Utf8ToWide(GetUnitSuffix());
}

bool TValEdit::IsValid() const
{
    return CheckValue(rules_, text().toStdU16String()) == TValCheck::Valid;
}

bool TValEdit::Validate()
{
    if (IsValid())
        return true;
    ShowInvalidMessage();
    return false;
}

bool TValEdit::ValidateOrBlank()
{
    return blank_ || Validate();
}

void TValEdit::ShowInvalidMessage()
{
    setFocus();
    const UserMessage message =
        InvalidValueMessage(rules_, CheckValue(rules_, text().toStdU16String()));
    std::vector<AnsiString> args;
    for (const WideString &arg : message.args)
        args.push_back(platform::WideToUtf8(arg));
    ShowWarningMessage(FormatUIText(message.textId, args));
}
