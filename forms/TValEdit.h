#pragma once
// A numeric edit box: shows a fixed-point value (or a Roman numeral, letters, note
// symbols) and reads typed text back into it, with a blank state for undefined or mixed
// values and a range check that tells the user what went wrong. The number rules are
// foundation's; this holds the value and keeps the text in step.
#include "forms/EditValidation.h"
#include "foundation/ValueEditRules.h"

#include <QLineEdit>

#include <cstdint>
#include <functional>

class TValEdit : public QLineEdit, public EditValidation
{
public:
    static constexpr int kDefaultWidth = 70;

    explicit TValEdit(QWidget *parent = nullptr);

    TValEditRules &Rules() { return rules_; }
    const TValEditRules &Rules() const { return rules_; }
    // Rewrites the text from the value, as after loading the form (blank stays empty).
    void Loaded();

    int32_t Value() const { return value_; }
    // Ignored outside the range; no change when the text already reads as the value.
    void SetValue(int32_t value);
    bool Blank() const { return blank_; }
    void SetBlank(bool blank);
    // Stores the value only when the text is valid.
    void GetValueIfValid(int32_t &value) const;
    // Lengths: the value in hundredths of the user's measurement unit.
    void SetMeasure(int32_t twips);
    int32_t GetMeasure() const;
    // The unit's abbreviation as the tail.
    void SetUnitTail();

    bool IsValid() const;
    bool Validate();
    bool ValidateOrBlank() override;
    // Takes the focus and warns that the text is no number or out of range.
    void ShowInvalidMessage();

    std::function<void()> OnValChange;

private:
    void TextEdited();
    void WriteText();

    TValEditRules rules_;
    int32_t value_ = 0;
    bool blank_ = false;
    bool tracking_ = true;
};
