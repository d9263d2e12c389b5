#pragma once
// Undo records of fields: putting a field's codes into the text or taking them out, and
// exchanging a field's code text or type.
#include "document/TTextPos.h"
#include "document/undo/TSubOperation.h"
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TInsDelFieldOperation : public TSubOperation
{
public:
    // present: whether the field's codes are in the text now.
    TInsDelFieldOperation(TDoc *doc, ObjectHandle field, bool present);
    void Apply() override;

    enum : uint8_t
    {
        BeginCode = 1,
        EndCode = 2,
        WholeField = 3,
    };
    enum : uint8_t
    {
        OwnedElsewhere = 1,
        HidesObject = 2, // the field's shape is out of the document while the field is;
                         // set for every shape field
    };

    ObjectHandle Field;
    bool Present;
    uint8_t Part = WholeField;
    uint8_t Options = 0;
    TTextPos Begin{};
    int32_t CodesBeforeBegin = 0; // field codes before the begin code at its position
    TTextPos End{};
    int32_t CodesBeforeEnd = 0;

private:
    // Takes the code out at pos and counts the field codes before it there.
    void TakeOut(uint8_t code, const TTextPos &pos, int32_t &codesBefore);
    void PutIn(uint8_t code, const TTextPos &pos, int32_t codesBefore);
    void ShowShape(bool shown);
};

// Exchanges a field's code text (a bookmark's name).
class TEditFieldOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    ObjectHandle Field = kNoHandle;
    WideString Text;
};

// Exchanges a field's type and code text.
class TChangeFieldPropsOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    ObjectHandle Field = kNoHandle;
    uint8_t Type = 0;
    WideString Text;
};
