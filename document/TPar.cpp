/*
 * Keeps a paragraph's text buffer, its character count and the caches drawn from it in step, and
 * answers questions about positions in it. Offsets count characters, while the buffer also holds
 * codes that occupy bytes but no position, so lookups walk the buffer or use the plain text, which
 * has one unit per position. Appending and in-place editing both go through Changed, which drops
 * the normalised flag and any cached plain text. Lines go back to the shared line layout rather
 * than being deleted here.
 */
#include "document/TPar.h"

#include "document/ParLineLayout.h"
#include "document/PlainTextStack.h"
#include "document/TInlineCode.h"
#include "document/words/Apostrophes.h"
#include "document/words/ParWordList.h"
#include "foundation/text/CharClasses.h"

#include <algorithm>
#include <cassert>

namespace {

bool IsBreakPlaceholder(char16_t ch)
{
    return ch == scColumnBreak || ch == scPageBreak;
}

// Walks from the byte position pos to the character target characters on, calling onCode
// for every code without a position passed on the way; returns its byte position (the end
// of the buffer when there is no such character).
template <class OnCode>
int32_t WalkToChar(const TMemory &text, int32_t target, OnCode &&onCode, int32_t pos = 0)
{
    // With "ab", an attribute code and "c", target 2 uses up the two units, reports the code and
    // returns the byte position of "c".
    ParTextItem item;
    while (NextTextItem(text, pos, item)) {
        if (!item.IsCode) {
            int32_t units = item.Bytes / 2;
            // Strictly less: a target equal to the run's length lies beyond it, so codes standing
            // between are still reported.
            if (target < units)
                return item.Pos + target * 2;
            target -= units;
        } else if (IsCharCode(item.Code)) {
            if (target == 0)
                return item.Pos;
            --target;
        } else {
            onCode(item);
        }
    }
    return pos;
}

void ReleaseKeptLines(const std::vector<TLine *> &lines)
{
    // Lines that were taken back leave an empty vector, and then the layout is not needed.
    if (lines.empty())
        return;
    ParLineLayout &layout = GetParLineLayout();
    for (TLine *line : lines)
        layout.ReleaseLine(line);
}

} // namespace

TParSnapshot::~TParSnapshot()
{
    ReleaseKeptLines(Lines);
}

TParLayoutAside::~TParLayoutAside()
{
    ReleaseKeptLines(Lines);
}

TPar::TPar(ParagraphOwner *owner) : owner_(owner), text_(std::make_unique<TMemory>()) {}

TParWordList &TPar::WordList()
{
    // Created empty on first use; kParWordListBuilt, not the pointer, tells whether its contents
    // are valid.
    if (!wordList_)
        wordList_ = std::make_unique<TParWordList>();
    return *wordList_;
}

TPar::~TPar()
{
    ReleaseLines(lines_);
    // The cached text belongs to this paragraph and must not outlive it.
    if (CachedPlainText(*this))
        ClearCachedParagraph();
    // In a label paragraph label_ points back to the list paragraph that owns it, so deleting it
    // would destroy the owner from within its own label.
    if (!(flags_ & kParIsListLabel))
        delete label_;
}

void TPar::Changed()
{
    // kParLaidOut stays as it is; a change of text does not by itself drop the lines.
    flags_ &= ~kParNormalized;
    if (CachedPlainText(*this))
        ClearCachedParagraph();
}

TMemory &TPar::MutableText()
{
    Changed();
    return *text_;
}

void TPar::AppendCode(uint8_t code, uint32_t value)
{
    AppendInlineCode(*text_, code, value);
    // Only codes that stand for a character count towards the length; attribute codes and the like
    // take bytes alone.
    if (IsCharCode(code))
        ++length_;
    Changed();
}

void TPar::AppendText(std::u16string_view text)
{
    assert(std::all_of(text.begin(), text.end(), IsTextUnit) &&
           "units 0 and 1 would read as inline codes");
    text_->Append(text.data(), static_cast<int32_t>(text.size() * 2));
    length_ += static_cast<int32_t>(text.size());
    Changed();
}

int32_t TPar::ByteOffsetOfChar(int32_t offset) const
{
    // In an empty paragraph this gives 0, and the walk then ends at the buffer's end, behind any
    // codes.
    offset = std::max(std::min(offset, length_ - 1), 0);
    return WalkToChar(*text_, offset, [](const ParTextItem &) {});
}

int32_t TPar::ByteOffsetAfterChar(int32_t offset) const
{
    int32_t pos = ByteOffsetOfChar(offset);
    if (IsCodeAt(*text_, pos))
        return pos + kInlineCodeSize;
    // Where no unit follows, as in an empty paragraph, the position is returned unchanged.
    return pos + 2 <= text_->Size() ? pos + 2 : pos;
}

int32_t TPar::GetIndex() const
{
    // A label stands in no list of its own: it is where its owner is.
    if (flags_ & kParIsListLabel)
        return label_ ? label_->GetIndex() : -1;
    int32_t count = owner_->ParagraphCount();
    // Paragraphs may have moved since they were numbered, so the cached index counts only if this
    // paragraph still stands there. Otherwise the list is searched from the start, and the result
    // is not stored.
    if (IndexCache >= 0 && IndexCache < count && owner_->ParagraphAt(IndexCache) == this)
        return IndexCache;
    for (int32_t i = 0; i < count; ++i) {
        if (owner_->ParagraphAt(i) == this)
            return i;
    }
    return -1;
}

const char16_t *TPar::GetPlainText() const
{
    return TakePlainText(*this);
}

void TPar::WritePlainText(TMemory &buffer) const
{
    buffer.ClearKeepingCapacity();
    // Two bytes for each position and two for the closing NUL.
    buffer.Reserve(length_ * 2 + 2);
    int32_t pos = 0;
    ParTextItem item;
    while (NextTextItem(*text_, pos, item)) {
        if (!item.IsCode)
            buffer.Append(text_->Data() + item.Pos, item.Bytes);
        else if (IsCharCode(item.Code))
            buffer.AppendWord(CodePlaceholder(item.Code, item.Value));
    }
    buffer.AppendWord(0);
}

char16_t TPar::CharAt(int32_t offset) const
{
    return CharAtFrom(0, 0, offset);
}

char16_t TPar::CharAtFrom(int32_t startByte, int32_t startOffset, int32_t offset) const
{
    if (offset < 0 || offset >= length_)
        return 0;
    // Plain text has one unit per position, so a cached copy is indexed directly without a walk.
    if (const char16_t *cached = CachedPlainText(*this))
        return cached[offset];
    // The walk only goes forward, so a start behind the wanted character or outside the buffer is
    // replaced by the paragraph's start. From a line starting at offset 40, offset 45 is found as
    // the character 5 further on.
    if (offset < startOffset || startByte < 0 || startByte > text_->Size())
        startByte = startOffset = 0;
    const int32_t pos = WalkToChar(
        *text_, offset - startOffset, [](const ParTextItem &) {}, startByte);
    if (IsCodeAt(*text_, pos))
        return CodePlaceholder(CodeAt(*text_, pos), CodeValueAt(*text_, pos));
    return pos + 2 <= text_->Size() ? UnitAt(text_->Data(), pos) : 0;
}

char16_t TPar::LastChar() const
{
    // Reads backwards from the end, stepping over codes without a position, so the cost does not
    // grow with the text; an empty paragraph gives 0.
    int32_t pos = text_->Size();
    while (IsCodeBefore(*text_, pos)) {
        int32_t code = pos - kInlineCodeSize;
        if (IsCharCode(CodeAt(*text_, code)))
            return CodePlaceholder(CodeAt(*text_, code), CodeValueAt(*text_, code));
        pos = code;
    }
    return pos >= 2 ? UnitAt(text_->Data(), pos - 2) : 0;
}

ObjectHandle TPar::GetSectionAtEnd() const
{
    int32_t pos = text_->Size();
    while (IsCodeBefore(*text_, pos)) {
        int32_t code = pos - kInlineCodeSize;
        if (CodeAt(*text_, code) == icSectionBreak)
            return static_cast<ObjectHandle>(CodeValueAt(*text_, code));
        // Only field codes may stand behind the section break; any other code ends the search.
        if (!IsFieldCode(CodeAt(*text_, code)))
            break;
        pos = code;
    }
    return kNoHandle;
}

TStyle *TPar::GetStyle() const
{
    return owner_->StyleAt(attrs_.Style);
}

bool TPar::IsOnlyBreaksBefore(int32_t offset) const
{
    // With nothing before offset the answer is true, even in an empty paragraph.
    offset = std::min(offset, length_);
    if (offset <= 0)
        return true;
    ScopedPlainText text(*this);
    return std::all_of(text.Text(), text.Text() + offset, IsBreakPlaceholder);
}

bool TPar::HasBreakChar(bool sectionEndToo) const
{
    ScopedPlainText text(*this);
    const char16_t *end = text.Text() + length_;
    if (std::any_of(text.Text(), end, IsBreakPlaceholder))
        return true;
    // The length check keeps end[-1] inside the text.
    return sectionEndToo && length_ > 0 && end[-1] == kSectionBreakChar;
}

bool TPar::ContainsNoteNumber() const
{
    ScopedPlainText text(*this);
    return std::find(text.Text(), text.Text() + length_, char16_t{scNoteNumber}) !=
           text.Text() + length_;
}

void TPar::GetCharFormatAt(int32_t offset, TCharAttrs &attrs)
{
    // Normalising may rewrite the buffer, so byte positions taken before this call may no longer
    // hold.
    NormalizeCodes();
    SetDefaultCharAttrs(attrs);
    // Offset 5 replays the codes up to character 4, and offset 0 those before the first character.
    // In an empty paragraph every attribute code is replayed; a later code for the same attribute
    // overrides an earlier one.
    int32_t target = std::max(std::min(offset - 1, length_ - 1), 0);
    WalkToChar(*text_, target, [&attrs](const ParTextItem &item) {
        if (IsAttrCode(item.Code))
            attrs[item.Code] = static_cast<int32_t>(item.Value);
    });
}

bool TPar::IsWordBreakAt(char16_t ch, int32_t offset)
{
    if (IsWordSeparator(ch))
        return true;
    if (!IsApostropheLike(ch))
        return false;
    // Whether an apostrophe splits words depends on the language, so the costlier format replay is
    // done only for apostrophes.
    TCharAttrs attrs;
    GetCharFormatAt(offset, attrs);
    return ApostropheSeparatesWords(attrs[caLanguage]);
}
