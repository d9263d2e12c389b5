// The rules that remake a whole paragraph typed in a pattern: a horizontal line from
// dashes.
#include "document/TDoc.h"
#include "document/TPar.h"
#include "editing/Paste.h"
#include "foundation/TMemory.h"
#include "foundation/TOptionsHolder.h"
#include "proofing/AutocorrectCharacters.h"
#include "proofing/AutocorrectEngineCall.h"

namespace {

constexpr char16_t kPageBreak = 0x000C, kColumnBreak = 0x000F;

// A break counts as a dash to the character sets, but a paragraph of breaks is no line.
bool IsTypedDash(char16_t ch)
{
    return ch != kPageBreak && ch != kColumnBreak && IsAutocorrectDash(ch);
}

} // namespace

// Rule 16: a paragraph of three dashes (or two typographic ones) becomes a horizontal
// line. Only a paragraph of nothing but the dashes: text after them would be lost.
void AutocorrectEngineCall::HorizontalLine()
{
    if (!On(acfHorizontalLine))
        return;
    const int32_t length = Length() - 1; // without the mark
    const bool three = length == 3 && IsTypedDash(At(0)) && IsTypedDash(At(1)) && IsTypedDash(At(2));
    const bool two = length == 2 && IsTypedDash(At(0)) && IsTypedDash(At(1)) && At(0) != u'-';
    if (!three && !two)
        return;
    report_.Word = Text(0, length);
    Delete(0, length);
    const AnsiString rtf = "{\\rtf1\\ansi{\\pict{\\*\\picprop" +
                           GetOptionsHolder().General.HRProps +
                           "{\\sp{\\sn fHorizRule}{\\sv 1}}}}}";
    TMemory data;
    data.Append(rtf.data(), static_cast<int32_t>(rtf.size()));
    const int32_t emptied = Length();
    SetPos(pos_.Par, 0, doc_.Caret);
    ResetFragment(doc_.Selection());
    TPasteData paste;
    paste.Source = psRtfData;
    paste.Command = kCmdPaste;
    paste.Data = &data;
    Paste(doc_, paste);
    plain_.clear();
    pos_.Offset += Length() - emptied;
}
