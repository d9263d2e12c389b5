// Normalising a paragraph's codes: field codes in their canonical order, attribute codes
// without repeats, and the flags derived from what the codes hold.
#include "document/TInlineCode.h"
#include "document/TPar.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr uint8_t FieldTypeIndexEntry = 4;
constexpr uint8_t FieldTypeSymbol = 57;

bool IsNoteKind(FieldKind f)
{
    return f.Kind >= fkNote && f.Kind <= fkNoteMark;
}

bool IsIndexEntry(FieldKind f)
{
    return f.Kind == fkCode && f.Type == FieldTypeIndexEntry;
}

void SwapWithPreviousCode(TMemory &text, int32_t pos)
{
    uint8_t held[InlineCodeSize];
    uint8_t *data = text.Data();
    std::memcpy(held, data + pos, InlineCodeSize);
    std::memmove(data + pos, data + pos - InlineCodeSize, InlineCodeSize);
    std::memcpy(data + pos - InlineCodeSize, held, InlineCodeSize);
}

// Positions of the last code of each attribute since the last character.
struct PendingCodes
{
    int32_t Pos[CharAttrCount];

    void Forget() { std::fill(std::begin(Pos), std::end(Pos), -1); }
    // A code at removed left the buffer: the codes behind it moved down.
    void Removed(int32_t removed)
    {
        for (int32_t &pos : Pos) {
            if (pos > removed)
                pos -= InlineCodeSize;
        }
    }
};

} // namespace

void TPar::NormalizeCodes()
{
    if (flags_ & ParNormalized)
        return;
    flags_ &= ~ParDerivedFlags;
    shapeFields_.clear();
    OrderFieldCodes();
    NormalizeAttrCodes();
    DropTrailingAttrCodes();
    positionCache_.reset();
    flags_ |= ParNormalized;
}

void TPar::OrderFieldCodes()
{
    TMemory &text = *text_;
    int32_t pos = 0;
    ParTextItem item;
    while (NextTextItem(text, pos, item)) {
        if (!item.IsCode || !IsFieldCode(item.Code))
            continue;
        flags_ |= ParHasFields;
        for (int32_t at = item.Pos; IsCodeBefore(text, at) && FieldCodeGoesFirst(at);
             at -= InlineCodeSize)
            SwapWithPreviousCode(text, at);
    }
}

bool TPar::FieldCodeGoesFirst(int32_t pos) const
{
    const TMemory &text = *text_;
    int32_t prevPos = pos - InlineCodeSize;
    uint8_t code = CodeAt(text, pos);
    uint8_t prevCode = CodeAt(text, prevPos);
    if (IsAttrCode(prevCode))
        return true;
    uint32_t field = CodeValueAt(text, pos);
    uint32_t prevValue = CodeValueAt(text, prevPos);
    FieldKind self = owner_->KindOfField(static_cast<ObjectHandle>(field));
    if (code == icFieldBegin) {
        if (!IsFieldCode(prevCode))
            return false;
        FieldKind prev = owner_->KindOfField(static_cast<ObjectHandle>(prevValue));
        if (prevCode == icFieldBegin)
            return IsNoteKind(self) && !IsNoteKind(prev);
        return self.Kind == fkNote && (prev.Kind == fkBookmark || IsIndexEntry(prev));
    }
    if (IsIndexEntry(self))
        return !(prevCode == icFieldBegin && prevValue == field);
    if (prevCode != icFieldEnd || IsNoteKind(self))
        return false;
    return IsNoteKind(owner_->KindOfField(static_cast<ObjectHandle>(prevValue)));
}

void TPar::NormalizeAttrCodes()
{
    TMemory &text = *text_;
    TCharAttrs committed;
    SetDefaultCharAttrs(committed);
    TCharAttrs pending = committed;
    PendingCodes seen;
    seen.Forget();
    int32_t offset = 0;
    int32_t pos = 0;
    ParTextItem item;
    while (NextTextItem(text, pos, item)) {
        if (!item.IsCode || IsCharCode(item.Code)) {
            if (item.IsCode)
                NoteCodeAt(item.Pos, item.Code, item.Value, offset);
            offset += item.IsCode ? 1 : item.Bytes / 2;
            committed = pending;
            seen.Forget();
            continue;
        }
        NoteCodeAt(item.Pos, item.Code, item.Value, offset);
        if (!IsAttrCode(item.Code))
            continue;
        int n = item.Code;
        auto value = static_cast<int32_t>(item.Value);
        int32_t current = item.Pos;
        if (value == pending[n]) {
            text.Delete(current, InlineCodeSize);
            pos = current;
            continue;
        }
        pending[n] = value;
        if (int32_t earlier = seen.Pos[n]; earlier >= 0) {
            text.Delete(earlier, InlineCodeSize);
            seen.Removed(earlier);
            current -= InlineCodeSize;
            if (committed[n] == value) {
                text.Delete(current, InlineCodeSize);
                seen.Pos[n] = -1;
                pos = current;
                continue;
            }
        }
        seen.Pos[n] = current;
        pos = current + InlineCodeSize;
    }
}

// Derived flags and anchors of one code at character offset.
void TPar::NoteCodeAt(int32_t pos, uint8_t code, uint32_t value, int32_t offset)
{
    auto handle = static_cast<ObjectHandle>(value);
    switch (code) {
    case caFont:
        if (owner_->IsSymbolFont(handle))
            flags_ |= ParHasSymbolText;
        if (!LaterFontCodeBeforeText(pos))
            owner_->NoteFontInUse(handle);
        break;
    case caRaise:
        if (value != 0)
            flags_ |= ParHasRaisedText;
        break;
    case icObject:
        flags_ |= owner_->IsHorizontalRule(handle) ? ParHasHorizontalRule : ParHasObject;
        owner_->AnchorShape(handle, *this, offset, NoHandle);
        break;
    case icFieldBegin: {
        FieldKind field = owner_->KindOfField(handle);
        if (field.Kind == fkShape) {
            flags_ |= ParHasShapeFields;
            ObjectHandle shape = owner_->ShapeOfField(handle);
            shapeFields_.push_back(shape);
            owner_->AnchorShape(shape, *this, offset, handle);
        } else if (field.Kind == fkDropCap && offset == 0) {
            flags_ |= ParHasDropCap;
        } else if (field.Kind == fkCode && field.Type == FieldTypeSymbol) {
            flags_ |= ParHasSymbolText;
        }
        break;
    }
    default:
        break;
    }
}

// Whether another font code follows the code at pos before the next character.
bool TPar::LaterFontCodeBeforeText(int32_t pos) const
{
    for (pos += InlineCodeSize; IsCodeAt(*text_, pos); pos += InlineCodeSize) {
        uint8_t code = CodeAt(*text_, pos);
        if (IsCharCode(code))
            return false;
        if (code == caFont)
            return true;
    }
    return false;
}

void TPar::DropTrailingAttrCodes()
{
    constexpr int32_t KeptSize = 17;
    TMemory &text = *text_;
    while (text.Size() > KeptSize && IsCodeBefore(text, text.Size()) &&
           IsAttrCode(CodeAt(text, text.Size() - InlineCodeSize)))
        text.SetSize(text.Size() - InlineCodeSize);
}

std::vector<int32_t> TPar::GetFlaggedCharPositions()
{
    NormalizeCodes();
    std::vector<int32_t> positions;
    if (!(flags_ & ParHasSymbolText))
        return positions;
    bool symbolFont = owner_->IsSymbolFont(DefaultCharAttrs()[caFont]);
    ObjectHandle symbolField = NoHandle;
    int32_t offset = 0;
    int32_t pos = 0;
    ParTextItem item;
    while (NextTextItem(*text_, pos, item)) {
        auto handle = static_cast<ObjectHandle>(item.Value);
        if (!item.IsCode) {
            int32_t units = item.Bytes / 2;
            if (symbolFont || symbolField != NoHandle) {
                for (int32_t i = 0; i < units; ++i)
                    positions.push_back(offset + i);
            }
            offset += units;
        } else if (IsCharCode(item.Code)) {
            ++offset;
        } else if (symbolField != NoHandle) {
            if (item.Code == icFieldEnd && handle == symbolField)
                symbolField = NoHandle;
        } else if (item.Code == caFont) {
            symbolFont = owner_->IsSymbolFont(handle);
        } else if (item.Code == icFieldBegin) {
            FieldKind field = owner_->KindOfField(handle);
            if (field.Kind == fkCode && field.Type == FieldTypeSymbol)
                symbolField = handle;
        }
    }
    return positions;
}
