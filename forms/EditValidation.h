#pragma once
// What a form asks of an edit that checks its own value before the dialog is accepted.
class EditValidation
{
public:
    virtual ~EditValidation() = default;
    // A blank edit passes; a failing one shows its message, takes the focus and
    // returns false.
    virtual bool ValidateOrBlank() = 0;
};
