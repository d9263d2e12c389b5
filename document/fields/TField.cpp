/*
 * Makes new field objects that the caller owns; NewCodeField gives an fkBookmark whose CodeText is
 * its name, not an fkCode field.
 */
#include "document/fields/TField.h"

std::unique_ptr<TField> NewTypedField(TFieldKind kind)
{
    return std::make_unique<TField>(kind);
}

std::unique_ptr<TField> NewTypedMarker(uint8_t type)
{
    return std::make_unique<TField>(fkCode, type);
}

std::unique_ptr<TField> NewCodeField(const WideString &text)
{
    std::unique_ptr<TField> field = NewTypedField(fkBookmark);
    field->CodeText = text;
    return field;
}
