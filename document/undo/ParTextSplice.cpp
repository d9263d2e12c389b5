/*
 * Edits paragraph text at the byte level, where two-byte text units and fixed-size inline codes
 * share one buffer. The offset functions turn character positions into byte positions, and
 * inserting or cutting there adjusts the paragraph's length by the positions moved, so buffer and
 * length stay in step. Cut bytes go to a store; AppendStoredPar adds whole paragraphs in the form
 * that SplitStoredPars later takes apart.
 */
#include "document/undo/ParTextSplice.h"

#include "document/TInlineCode.h"
#include "document/TPar.h"

#include <algorithm>

namespace {

constexpr int32_t kParAttrsBytes = static_cast<int32_t>(sizeof(TParAttrs));

bool IsFieldCodeOf(const TMemory &text, int32_t pos, const std::vector<ObjectHandle> &fields)
{
    if (!IsCodeAt(text, pos) || !IsFieldCode(CodeAt(text, pos)))
        return false;
    auto field = static_cast<ObjectHandle>(CodeValueAt(text, pos));
    return std::find(fields.begin(), fields.end(), field) != fields.end();
}

// The end of the separator-free stretch from pos: the byte of the next U+001D or the end.
int32_t StoredTextEnd(const TMemory &store, int32_t pos)
{
    ParTextItem item;
    for (int32_t next = pos; NextTextItem(store, next, item);) {
        // Codes are stepped over whole, since bytes of their values could look like a separator.
        if (item.IsCode)
            continue;
        for (int32_t b = item.Pos; b < item.Pos + item.Bytes; b += 2) {
            if (UnitAt(store.Data(), b) == kParSeparatorChar)
                return b;
        }
    }
    return store.Size();
}

} // namespace

int32_t CountCharPositions(const TMemory &text, int32_t from, int32_t to)
{
    int32_t count = 0;
    ParTextItem item;
    for (int32_t pos = from; pos < to && NextTextItem(text, pos, item);) {
        // The last stretch may run past the limit: for bytes 10 to 20 and to = 16 it counts (16 -
        // 10) / 2 = 3.
        if (!item.IsCode)
            count += (std::min(pos, to) - item.Pos) / 2;
        else if (IsCharCode(item.Code))
            ++count;
    }
    return count;
}

void CharFormatAtByte(const TMemory &text, int32_t pos, TCharAttrs &attrs)
{
    SetDefaultCharAttrs(attrs);
    ParTextItem item;
    for (int32_t at = 0; at < pos && NextTextItem(text, at, item);) {
        if (item.IsCode && IsAttrCode(item.Code))
            attrs[item.Code] = static_cast<int32_t>(item.Value);
    }
}

int32_t InsertionByteOffset(const TPar &par, int32_t offset, std::vector<ObjectHandle> &passed)
{
    const TMemory &text = par.Text();
    if (offset <= 0) {
        int32_t first = par.Length() > 0 ? par.ByteOffsetOfChar(0) : text.Size();
        for (int32_t pos = 0; pos < first; pos += kInlineCodeSize) {
            if (IsFieldCode(CodeAt(text, pos)))
                passed.push_back(static_cast<ObjectHandle>(CodeValueAt(text, pos)));
        }
        return first;
    }
    int32_t pos = par.ByteOffsetAfterChar(offset - 1);
    // Stops at the first attribute code, so inserted text goes ahead of it and keeps the format of
    // the character before.
    for (; IsCodeAt(text, pos) && IsFieldCode(CodeAt(text, pos)); pos += kInlineCodeSize)
        passed.push_back(static_cast<ObjectHandle>(CodeValueAt(text, pos)));
    return pos;
}

int32_t CutStartByteOffset(const TPar &par, int32_t offset)
{
    return offset <= 0 ? 0 : par.ByteOffsetAfterChar(offset - 1);
}

// Paired with CutStartByteOffset, a cut from 2 to 5 takes the codes behind character 1 and those
// ahead of character 5 along with characters 2 to 4.
int32_t CutEndByteOffset(const TPar &par, int32_t offset)
{
    return offset >= par.Length() ? par.Text().Size() : par.ByteOffsetOfChar(offset);
}

void InsertParText(TPar &par, int32_t pos, const uint8_t *bytes, int32_t n)
{
    TMemory &text = par.MutableText();
    text.Insert(bytes, pos, n);
    par.SetLength(par.Length() + CountCharPositions(text, pos, pos + n));
}

int32_t CutParText(TPar &par, int32_t from, int32_t to, const std::vector<ObjectHandle> &keep,
                   TMemory &store)
{
    const TMemory &text = par.Text();
    int32_t kept = from;
    std::vector<uint8_t> keptCodes;
    // Only the field codes standing first are tested against keep; from the first other code on,
    // everything goes to the store.
    for (int32_t pos = from; pos < to && IsCodeAt(text, pos) && IsFieldCode(CodeAt(text, pos));
         pos += kInlineCodeSize) {
        if (IsFieldCodeOf(text, pos, keep))
            keptCodes.insert(keptCodes.end(), text.Data() + pos,
                             text.Data() + pos + kInlineCodeSize);
        else
            store.Append(text.Data() + pos, kInlineCodeSize);
        kept = pos + kInlineCodeSize;
    }
    store.Append(text.Data() + kept, to - kept);
    // Counted before the deletion, because text refers to the same buffer.
    int32_t removed = CountCharPositions(text, from, to);
    TMemory &buffer = par.MutableText();
    buffer.Delete(from, to - from);
    if (!keptCodes.empty())
        buffer.Insert(keptCodes.data(), from, static_cast<int32_t>(keptCodes.size()));
    par.SetLength(par.Length() - removed);
    return from + static_cast<int32_t>(keptCodes.size());
}

std::vector<StoredPar> SplitStoredPars(const TMemory &store)
{
    std::vector<StoredPar> pars;
    int32_t pos = 0;
    for (;;) {
        StoredPar par;
        par.TextStart = pos;
        par.TextEnd = StoredTextEnd(store, pos);
        pos = par.TextEnd;
        // TextEnd is either a separator or the store's end, so room for one more unit means a
        // separator. A store of ab, separator, c gives an ended ab and an open c.
        if (pos + 2 <= store.Size()) {
            par.Ended = true;
            pos += 2;
            if (pos + 2 + kParAttrsBytes <= store.Size() &&
                UnitAt(store.Data(), pos) == kParFormatChar) {
                par.HasAttrs = true;
                std::memcpy(&par.Attrs, store.Data() + pos + 2, kParAttrsBytes);
                pos += 2 + kParAttrsBytes;
            }
        }
        pars.push_back(par);
        if (!par.Ended)
            return pars;
    }
}

void AppendStoredPar(TMemory &store, const TPar &par, const TParAttrs *previous)
{
    store.AppendMemory(par.Text());
    // Without a record the paragraph has the attributes of the one before, so a reader must carry
    // those over; a null previous always writes the record.
    if (previous && ParAttrsEqual(*previous, par.Attrs()))
        store.AppendWord(kParSeparatorChar);
    else
        AppendParFormatRecord(store, par.Attrs());
}
