#pragma once
// The small text undo records: a marker that keeps an operation from being empty, the
// end of overtyping over several ranges, and in-place exchanges of characters that
// never change a paragraph's length.
#include "document/undo/TSubOperation.h"

#include "platform/StringTypes.h"

#include <cstdint>

// Sets the page to paginate again from and asks for a full repaint, so that an
// operation that changed nothing else still counts (a replace-all that replaced nothing).
class TNullOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    int32_t Page = 0;
};

// Switches off overtyping over a multi-range selection (sfOvertypeMultiSelection).
class TDeactivate_OvertypeMulSelection_Operation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;
};

// Exchanges the text units of a paragraph from an offset (codes skipped) with the
// string's, for the string's length: field results of unchanged length.
class TFastReplaceTextOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    int32_t Par = 0;
    int32_t Offset = 0;
    WideString Text;
};

// Turns the paragraph-ending character at the offset into another kind in place:
// scParMark, scColumnBreak, scLineBreak and scPageBreak become icSpecialChar, kind 4 an
// icCellEnd; keeps the kind that stood there.
class TFastReplaceTextOperation2 : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    int32_t Par = 0;
    int32_t Offset = 0;
    uint8_t Kind = 0;
};
