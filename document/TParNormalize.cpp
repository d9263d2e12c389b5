// Normalising a paragraph's codes: field codes in their canonical order, attribute codes
// without repeats, and the flags derived from what the codes hold.
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/FieldNames.h"

#include <algorithm>
#include <iterator>

namespace {

// Relies on the order of the enum: every kind from fkNote to fkNoteMark counts as a note kind.
bool IsNoteKind(FieldKind f)
{
    return f.Kind >= fkNote && f.Kind <= fkNoteMark;
}

bool IsIndexEntry(FieldKind f)
{
    return f.Kind == fkCode && f.Type == ftIndexEntry;
}

// Here pos is the second of two adjacent codes; the caller must make sure that a code stands
// directly before it.
void SwapWithPreviousCode(TMemory &text, int32_t pos)
{
    uint8_t held[kInlineCodeSize];
    uint8_t *data = text.Data();
    std::memcpy(held, data + pos, kInlineCodeSize);
    std::memmove(data + pos, data + pos - kInlineCodeSize, kInlineCodeSize);
    std::memcpy(data + pos - kInlineCodeSize, held, kInlineCodeSize);
}

// Positions of the last code of each attribute since the last character.
struct PendingCodes
{
    // Byte positions indexed by attribute code, -1 for none.
    int32_t Pos[kCharAttrCount];

    void Forget() { std::fill(std::begin(Pos), std::end(Pos), -1); }
    // A code at removed left the buffer: the codes behind it moved down.
    void Removed(int32_t removed)
    {
        for (int32_t &pos : Pos) {
            if (pos > removed)
                pos -= kInlineCodeSize;
        }
    }
};

} // namespace

// Does nothing until kParNormalized is cleared again. The derived flags are cleared first because
// the passes below set them anew. Field codes are ordered first: moving them ahead of attribute
// codes leaves the latter at the end, where DropTrailingAttrCodes can reach them. The position
// cache goes because bytes have moved.
void TPar::NormalizeCodes()
{
    if (flags_ & kParNormalized)
        return;
    flags_ &= ~kParDerivedFlags;
    shapeFields_.clear();
    OrderFieldCodes();
    NormalizeAttrCodes();
    DropTrailingAttrCodes();
    positionCache_.reset();
    flags_ |= kParNormalized;
}

void TPar::OrderFieldCodes()
{
    TMemory &text = *text_;
    int32_t pos = 0;
    ParTextItem item;
    while (NextTextItem(text, pos, item)) {
        if (!item.IsCode || !IsFieldCode(item.Code))
            continue;
        flags_ |= kParHasFields;
        // An insertion sort: the field code moves back one code at a time until text or a code it
        // may not pass. The swaps stay at or before item.Pos, so the scan position behind it
        // remains valid.
        for (int32_t at = item.Pos; IsCodeBefore(text, at) && FieldCodeGoesFirst(at);
             at -= kInlineCodeSize)
            SwapWithPreviousCode(text, at);
    }
}

// Tells whether the field code at pos must move ahead of the code directly before it, which must
// exist. Field codes pass every attribute code; among themselves the kind of field and begin or
// end decide.
bool TPar::FieldCodeGoesFirst(int32_t pos) const
{
    const TMemory &text = *text_;
    int32_t prevPos = pos - kInlineCodeSize;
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
        // Of two begins, that of a note kind goes outside, ahead of the other field's begin.
        if (prevCode == icFieldBegin)
            return IsNoteKind(self) && !IsNoteKind(prev);
        return self.Kind == fkNote && (prev.Kind == fkBookmark || IsIndexEntry(prev));
    }
    // The end of an index entry moves back until it meets its own begin, so that the two become
    // neighbours.
    if (IsIndexEntry(self))
        return !(prevCode == icFieldBegin && prevValue == field);
    // Any other end passes only the end of a note kind, so that a field closes before the note
    // around it does.
    if (prevCode != icFieldEnd || IsNoteKind(self))
        return false;
    return IsNoteKind(owner_->KindOfField(static_cast<ObjectHandle>(prevValue)));
}

// Here committed holds the attributes at the last character and pending those after the codes read
// since. A code repeating the pending value is deleted, and of several codes for one attribute
// between two characters only the last can stay. If an attribute goes from 0 to 1 and back to 0
// before the next character, both codes are deleted.
void TPar::NormalizeAttrCodes()
{
    TMemory &text = *text_;
    TCharAttrs committed;
    // Text starts from the default attributes, so a leading code that merely sets a default is
    // redundant.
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
            // Offsets count UTF-16 units: a code standing for a character counts as one, text as
            // half its bytes.
            offset += item.IsCode ? 1 : item.Bytes / 2;
            committed = pending;
            seen.Forget();
            continue;
        }
        // Runs before the deletions below, while item.Pos still points at this code.
        NoteCodeAt(item.Pos, item.Code, item.Value, offset);
        if (!IsAttrCode(item.Code))
            continue;
        int n = item.Code;
        auto value = static_cast<int32_t>(item.Value);
        int32_t current = item.Pos;
        if (value == pending[n]) {
            text.Delete(current, kInlineCodeSize);
            // The next item has moved down into the place of the deleted code, so the scan resumes
            // there.
            pos = current;
            continue;
        }
        pending[n] = value;
        if (int32_t earlier = seen.Pos[n]; earlier >= 0) {
            text.Delete(earlier, kInlineCodeSize);
            // Deleting the earlier code shifts everything behind it, so the remembered positions
            // and current must all move down by one code.
            seen.Removed(earlier);
            current -= kInlineCodeSize;
            if (committed[n] == value) {
                text.Delete(current, kInlineCodeSize);
                seen.Pos[n] = -1;
                pos = current;
                continue;
            }
        }
        seen.Pos[n] = current;
        pos = current + kInlineCodeSize;
    }
}

// Derived flags and anchors of one code at character offset.
void TPar::NoteCodeAt(int32_t pos, uint8_t code, uint32_t value, int32_t offset)
{
    auto handle = static_cast<ObjectHandle>(value);
    switch (code) {
    case caFont:
        if (owner_->IsSymbolFont(handle))
            flags_ |= kParHasSymbolText;
        // A font replaced by another font code before the next character formats nothing, so it is
        // not reported as in use.
        if (!LaterFontCodeBeforeText(pos))
            owner_->NoteFontInUse(handle);
        break;
    case caRaise:
        if (value != 0)
            flags_ |= kParHasRaisedText;
        break;
    case icObject:
        flags_ |= owner_->IsHorizontalRule(handle) ? kParHasHorizontalRule : kParHasObject;
        owner_->AnchorShape(handle, *this, offset, kNoHandle);
        break;
    case icFieldBegin: {
        FieldKind field = owner_->KindOfField(handle);
        if (field.Kind == fkShape) {
            flags_ |= kParHasShapeFields;
            ObjectHandle shape = owner_->ShapeOfField(handle);
            shapeFields_.push_back(shape);
            owner_->AnchorShape(shape, *this, offset, handle);
        } else if (field.Kind == fkDropCap && offset == 0) {
            // A drop cap counts only ahead of the paragraph's first character.
            flags_ |= kParHasDropCap;
        } else if (field.Kind == fkCode && field.Type == ftSymbol) {
            flags_ |= kParHasSymbolText;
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
    for (pos += kInlineCodeSize; IsCodeAt(*text_, pos); pos += kInlineCodeSize) {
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
    constexpr int32_t kKeptSize = 17;
    TMemory &text = *text_;
    // Attribute codes behind the last character format nothing. Removal stops at the first other
    // item, or once the buffer is down to kKeptSize bytes or fewer.
    while (text.Size() > kKeptSize && IsCodeBefore(text, text.Size()) &&
           IsAttrCode(CodeAt(text, text.Size() - kInlineCodeSize)))
        text.SetSize(text.Size() - kInlineCodeSize);
}

std::vector<int32_t> TPar::GetFlaggedCharPositions()
{
    // Brings kParHasSymbolText up to date, so that paragraphs without symbol text can skip the
    // scan.
    NormalizeCodes();
    std::vector<int32_t> positions;
    if (!(flags_ & kParHasSymbolText))
        return positions;
    bool symbolFont = owner_->IsSymbolFont(DefaultCharAttrs()[caFont]);
    ObjectHandle symbolField = kNoHandle;
    int32_t offset = 0;
    int32_t pos = 0;
    ParTextItem item;
    while (NextTextItem(*text_, pos, item)) {
        auto handle = static_cast<ObjectHandle>(item.Value);
        if (!item.IsCode) {
            int32_t units = item.Bytes / 2;
            if (symbolFont || symbolField != kNoHandle) {
                for (int32_t i = 0; i < units; ++i)
                    positions.push_back(offset + i);
            }
            offset += units;
        } else if (IsCharCode(item.Code)) {
            // Takes up one offset, but is not itself reported.
            ++offset;
        } else if (symbolField != kNoHandle) {
            // Only the end code with the same handle closes the symbol field; the ends of other
            // fields inside it are passed over.
            if (item.Code == icFieldEnd && handle == symbolField)
                symbolField = kNoHandle;
        } else if (item.Code == caFont) {
            symbolFont = owner_->IsSymbolFont(handle);
        } else if (item.Code == icFieldBegin) {
            FieldKind field = owner_->KindOfField(handle);
            if (field.Kind == fkCode && field.Type == ftSymbol)
                symbolField = handle;
        }
    }
    return positions;
}
