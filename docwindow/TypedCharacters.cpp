// Characters typed into a document window: from the keyboard, from an input method, and
// as codes (Alt+numpad digits, Alt+X). Each becomes the typing operation (code 13).
#include "document/DocSelection.h"
#include "document/OperationDispatcher.h"
#include "document/SelectionQueries.h"
#include "document/TCompoundFragment.h"
#include "document/TDoc.h"
#include "document/TOperationHistory.h"
#include "document/TPar.h"
#include "docwindow/CharacterCodes.h"
#include "docwindow/DocFormHost.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THotKeyManager.h"
#include "editing/FontFallback.h"
#include "foundation/MessageBox.h"
#include "foundation/TMemory.h"
#include "foundation/TextConversions.h"
#include "platform/Unicode.h"

#include <QInputMethodEvent>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int32_t kTypedConversion = 2; // insertion flag: a selection was converted
const AnsiString kNoFontText = "No font on your system has a character with code %s.";

// Hands the text to the operation as raw UTF-16 bytes without a terminator, so its length is the
// byte count divided by two. Callers mark the undo entry only when this returns true.
bool TypeText(TDoc &doc, std::u16string_view text, int32_t flags)
{
    TMemory memory;
    memory.Append(text.data(), static_cast<int32_t>(text.size() * sizeof(char16_t)));
    return PerformWith2Args(doc, ocTypeText, &memory, &flags);
}

// Marks the newest undo entry as one typed character or space.
void MarkTyped(TDoc &doc, bool space)
{
    if (TOperation *operation = doc.History().UndoEntry())
        operation->Flags |= space ? ofTypedSpace : ofTypedChar;
}

bool FontHasCharacter(TDoc &doc, char16_t ch)
{
    // While the coverage is not known the character counts as present, so InsertTextString types
    // it instead of showing the message.
    if (!FontCoverageKnown())
        return true;
    uint32_t probe = ch;
    return !FindFontForCharacter(doc, probe, doc.TypingFormat.Typing[caFont]).empty();
}

// The one range of the selection when it lies in one paragraph.
const TTextRange *SingleParagraphRange(const TDoc &doc)
{
    const TCompoundFragment &selection = doc.Selection();
    const TTextRange *range = selection.Active();
    // Null for several ranges or for one that spans paragraphs; ConvertCodeBeforeCaret then leaves
    // a selection alone.
    return selection.Count() == 1 && range->Start.Par == range->End.Par ? range : nullptr;
}

WideString ParagraphText(const TPar &par, int32_t from, int32_t to)
{
    WideString text;
    for (int32_t at = from; at < to; ++at)
        text += par.CharAt(at);
    return text;
}

} // namespace

void TDocForm::CNChar(char16_t ch, int32_t *result)
{
    PendingDeadChar = 0;
    THotKeyManager &hotKeys = GetHotKeyManager();
    // Control characters below 32 are not typed here. NumpadAltKey holds back one character only,
    // because it is cleared below whether or not anything was typed.
    if (!GetDocFormHost().IsCustomizingToolbars() && IsLive() && ch >= 32 &&
        !hotKeys.NumpadAltKey) {
        TypeChar(ch, result);
        LastKey = 0;
    }
    hotKeys.NumpadAltKey = false;
}

void TDocForm::WMDeadChar(char16_t ch)
{
    PendingDeadChar = ch;
}

void TDocForm::ImeCommit(const WideString &text)
{
    // An input method event that commits nothing yields an empty string and must not create an
    // operation.
    if (GetDocFormHost().IsCustomizingToolbars() || !IsLive() || text.empty())
        return;
    PendingDeadChar = 0;
    // PlayTypingWarning reads these two flags, so the lock-key warning stays silent until one of
    // them is set again.
    StateFlags &= ~(dfsCapsLockPressed | dfsNumLockPressed);
    // The whole commit is one operation, and its undo entry is marked as a typed character even if
    // the text holds spaces.
    if (TypeText(*doc_, text, 0))
        MarkTyped(*doc_, false);
    LastKey = 0;
}

void TDocForm::inputMethodEvent(QInputMethodEvent *event)
{
    ImeCommit(event->commitString().toStdU16String());
    event->accept();
}

void TDocForm::TypeChar(char16_t ch, int32_t *result)
{
    // Without a result pointer there is no keystroke to go by, so LastKey is derived from the
    // character: 233 becomes 65, while 49 stays 49. With one, a LastKey of 32 or more is kept.
    if (result == nullptr)
        LastKey = ch > 127 ? 65 : ch;
    else if (LastKey < 32)
        LastKey = ch;
    StateFlags &= ~(dfsCapsLockPressed | dfsNumLockPressed);
    // MarkTyped depends on LastKey to tell a space from other characters, so LastKey may be reset
    // only after this.
    if (TypeText(*doc_, std::u16string_view(&ch, 1), 0))
        MarkTyped(*doc_, LastKey == 32);
    if (result != nullptr)
        *result = 1;
    LastKey = 0;
}

void TDocForm::InsertTextString(const AnsiString &code)
{
    if (!IsLive())
        return;
    const TCharCode parsed = ParseCharCode(code);
    if (parsed.Digits.empty()) {
        // Only the bare "X" starts the conversion. ConvertCodeBeforeCaret calls back with "X" plus
        // digits, which never equals it, so the two cannot call each other endlessly.
        if (code == "X")
            ConvertCodeBeforeCaret();
        return;
    }
    const std::optional<char16_t> ch = CharacterOfCode(parsed);
    if (!ch)
        return;
    if (FontHasCharacter(*doc_, *ch))
        TypeChar(*ch);
    else
        ShowInfoMessageFmt(kNoFontText, parsed.Digits);
}

// Alt+X: hexadecimal digits before the caret (or selected) become their character; a
// single other character becomes its four-digit code.
void TDocForm::ConvertCodeBeforeCaret()
{
    const bool selected = HasSelection(*doc_);
    const TTextRange *range = SingleParagraphRange(*doc_);
    if (selected ? range == nullptr : doc_->Caret.Offset == 0)
        return;
    const int32_t parIndex = selected ? range->Start.Par : doc_->Caret.Par;
    const TPar &par = *doc_->ParagraphAt(parIndex);
    const int32_t end = selected ? range->End.Offset : doc_->Caret.Offset;
    // Without a selection at most four characters before the caret are looked at; after "is 41"
    // these are "s 41", of which "41" remains.
    WideString text = selected ? ParagraphText(par, range->Start.Offset, end)
                               : TrailingHexDigits(ParagraphText(par, std::max(0, end - 4), end));
    const int32_t start = end - static_cast<int32_t>(text.size());
    // One hex digit alone is treated as a character, so "a" becomes 0061 rather than being read as
    // a code.
    bool allHex = text.size() >= 2;
    for (char16_t unit : text)
        allHex = allHex && IsHexDigit(unit);
    const int32_t value = allHex ? HexToInt(platform::WideToUtf8(text)) : -1;
    // Codes outside this range fall through to the single-character case: with the caret after
    // "1F" (31), the F becomes 0046.
    if (allHex && value >= 32 && value <= 0xFFFF) {
        // The digits are selected so that the typed character takes their place. start, end and
        // text were worked out beforehand, since range belongs to the selection being changed.
        DocSelection(*doc_).SelectInPar(parIndex, start, end - start, 0);
        AnsiString digits = platform::WideToUtf8(text);
        // Zeros are added until the code starts with two: "41" becomes "0041" and "20AC" becomes
        // "0020AC".
        while (digits.rfind("00", 0) != 0)
            digits.insert(0, "0");
        InsertTextString("X" + digits);
        return;
    }
    const int32_t single = selected ? start : end - 1;
    if ((selected && end - start != 1) || par.CharAt(single) < 32)
        return;
    char hex[8];
    // A char16_t needs at most four hex digits, so with the terminator five of the eight bytes are
    // used.
    std::snprintf(hex, sizeof hex, "%.4x", static_cast<unsigned>(par.CharAt(single)));
    DocSelection(*doc_).SelectInPar(parIndex, single, 1, 0);
    // selected still tells what the user had selected, although the line above has made a
    // selection in either case.
    TypeText(*doc_, platform::Utf8ToWide(hex), selected ? kTypedConversion : 0);
}
