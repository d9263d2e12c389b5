/*
 * Types one code point through the ordinary typing path, then formats just the typed range if a
 * font is named. The typing format is brought up to date and copied before the text goes in; the
 * range is measured back from the caret afterwards, so these steps depend on their order.
 */
#include "editing/paste/CharacterPaste.h"

#include "document/TDoc.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldEdgeQueries.h"
#include "document/fields/FieldNames.h"
#include "document/undo/UndoRedo.h"
#include "editing/CharFormatOperations.h"
#include "editing/fields/FieldOperations.h"
#include "editing/notes/NoteOperations.h"
#include "editing/text/Typing.h"
#include "foundation/fonts/TFontManager.h"
#include "platform/fonts/FontFaces.h"

#include <memory>

namespace {

constexpr int32_t kFirstSupplementary = 0x10000;

std::u16string Utf16(int32_t code)
{
    if (code < kFirstSupplementary)
        return std::u16string(1, static_cast<char16_t>(code));
    // 0x1F600 gives v = 0xF600, hence the surrogate pair 0xD83D, 0xDE00.
    const int32_t v = code - kFirstSupplementary;
    return {static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
}

void WrapInSymbolField(TDoc &doc, const TTextRange &range, int32_t code, const WideString &font)
{
    std::unique_ptr<TField> field = NewTypedMarker(ftSymbol);
    field->CodeText = BuildSymbolCode(code, font);
    PutFieldAround(doc, doc.AddField(std::move(field)), range);
}

} // namespace

bool PasteCharacter(TDoc &doc, const TPasteData &data)
{
    if (data.Char <= 0 || data.Char > 0x10FFFF)
        return false;
    // Checked before anything is changed, so a refusal leaves the document as it was;
    // kPasteIgnoreSelection skips the check.
    if (!(data.Options & kPasteIgnoreSelection) && SelectionTouchesNoteEnd(doc))
        return false;
    UpdateTypingFormatAtCaret(doc);
    TCharAttrs format = doc.TypingFormat.Typing;
    const std::u16string text = Utf16(data.Char);
    TMemory memory;
    memory.Append(text.data(), static_cast<int32_t>(text.size() * sizeof(char16_t)));
    TypeText(doc, memory, 0);
    if (data.FontName.empty())
        return true;
    TTextRange range;
    TTextPos start = doc.Caret;
    // Offsets count UTF-16 units: a supplementary character steps back two, others one.
    start.Offset -= static_cast<int32_t>(text.size());
    MakeRangeFromPos(start, doc.Caret, range);
    const ObjectHandle font = FontManager().GetFont(data.FontName, platform::kDefaultCharSet);
    // Only the font differs from the format copied before typing.
    format[caFont] = static_cast<int32_t>(font);
    FormatFont(doc, nullptr, &range, format, 0);
    if (doc.IsSymbolFont(font))
        WrapInSymbolField(doc, range, data.Char, data.FontName);
    return true;
}

bool SelectionTouchesNoteEnd(TDoc &doc)
{
    // One touching range is enough; without ranges the answer is false.
    const TCompoundFragment &selection = doc.Selection();
    for (int32_t i = 0; i < selection.Count(); ++i) {
        if (RangeTouchesNoteEnd(doc, *selection.GetRange(i)))
            return true;
    }
    return false;
}
