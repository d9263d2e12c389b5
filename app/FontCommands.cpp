/*
 * Runs the character format commands on the command target document. A toggle, the Font dialog or
 * a value command compares its change with the old format from TypingFormatOf, and ApplyChange
 * sends only the differences to the operation dispatcher. kUnsetCharAttr means "mixed" in a format
 * read from a selection and "leave alone" in a change. In Format Brush mode the Font dialog and
 * the value commands on the brush's list write to the brush's format and leave the document as it
 * is.
 */
#include "app/FontCommands.h"

#include "app/LanguageDialogs.h"
#include "app/MouseModeCommands.h"
#include "app/TCommandManager.h"
#include "app/UIUpdate.h"
#include "dialogs/FontFormatModel.h"
#include "dialogs/FormatDialogs.h"
#include "document/OperationDispatcher.h"
#include "document/SelectionFormats.h"
#include "document/TCharAttrs.h"
#include "document/TCompoundFragment.h"
#include "document/TDoc.h"
#include "editing/FormatBrush.h"
#include "editing/Typing.h"
#include "foundation/TFontManager.h"
#include "platform/Unicode.h"

namespace {

constexpr int32_t kSingleUnderline = 1;
constexpr int32_t kDocumentFontHelp = 9000;
constexpr int32_t kBrushFontHelp = 9100;

// The common format of the selection, or the format text typed at the caret takes.
TCharAttrs TypingFormatOf(TDoc &doc)
{
    TCharAttrs format;
    if (!IsFragmentEmpty(&doc.Selection())) {
        GetCommonCharFormat(doc, &doc.Selection(), *doc.Selection().Active(), format);
        return format;
    }
    // The update has to come before the read, because the stored typing format is returned as it
    // stands.
    UpdateTypingFormatAtCaret(doc);
    return doc.TypingFormat.Typing;
}

// A mixed value switches on; else on switches off and off switches on.
int32_t ToggledValue(int32_t old, int32_t onValue)
{
    // With onValue 1, unset gives 1, 0 gives 1 and 1 gives 0. Only the exact onValue counts as on,
    // so an underline of kind 3 becomes 1, not 0.
    if (old == kUnsetCharAttr)
        return onValue;
    return old == onValue ? 0 : onValue;
}

// Only what differs from the old format is applied; the language is never changed here.
void ApplyChange(TDoc &doc, TCharAttrs change, const TCharAttrs &old)
{
    // If the old format has size 24 and bold 0 and the change has size 24 and bold 1, only bold 1
    // is left to apply.
    RemoveEqualCharAttrs(change, old);
    change[caLanguage] = kUnsetCharAttr;
    uint8_t flags = 0;
    PerformWith4Args(doc, ocFormatFont, &doc.Selection(), nullptr, &change, &flags);
}

void Toggle(TDoc &doc, TCharAttr attr, int32_t onValue)
{
    const TCharAttrs old = TypingFormatOf(doc);
    TCharAttrs change;
    // Every attribute but the toggled one stays unset, so mixed fonts or sizes in the selection
    // survive the toggle.
    ClearCharAttrs(change);
    change[attr] = ToggledValue(old[attr], onValue);
    ApplyChange(doc, change, old);
}

// While the Format Brush is on the dialog edits the brush's format, every value optional.
void FontFormat(TDoc &doc)
{
    if (GetCommandManager().MouseMode() == mmFormatBrush) {
        // The dialog edits a copy, so the brush keeps its format when the dialog returns false.
        TCharAttrs brush = FormatBrush().CharAttrs;
        if (ShowFontFormatDialog(brush, ffUnsetMode, kBrushFontHelp)) {
            FormatBrush().CharAttrs = brush;
            RequestUIUpdate();
        }
        return;
    }
    const TCharAttrs old = TypingFormatOf(doc);
    // The dialog starts from the old format, which lets ApplyChange find the edited values by
    // comparing the two.
    TCharAttrs change = old;
    change[caLanguage] = kUnsetCharAttr;
    if (ShowFontFormatDialog(change, 0, kDocumentFontHelp))
        ApplyChange(doc, change, old);
}

// The language of the selection (or of the text typed next) chosen in the chooser.
void ChooseLanguage(TDoc &doc)
{
    int32_t language = TypingFormatOf(doc)[caLanguage];
    // The language takes its own route because ApplyChange unsets caLanguage in whatever it is
    // given.
    if (ChooseLanguageDialog(language, 0, QStringLiteral("Language")))
        ApplyLanguageToSelection(doc, language);
}

constexpr TCommandId kCmdTextColorValue = 212300;
constexpr TCommandId kCmdUnderlineColorValue = 212500;

// -1 stands for "unset" in the colour and underline values.
int32_t ValueOrUnset(int32_t value)
{
    return value == -1 ? kUnsetCharAttr : value;
}

} // namespace

void ExecuteFontValueCommand(TCommandId id, void *data)
{
    TDoc *doc = GetCommandTargetDoc();
    if (doc == nullptr || data == nullptr)
        return;
    // Both conditions count: an id outside the brush's list still changes the document while the
    // mode is on.
    const bool brushMode = GetCommandManager().MouseMode() == mmFormatBrush &&
                           GetCommandManager().InFormatBrushList(id);
    // The brush's format is stored back whole at the end, so its change must start from the
    // present values or the others would be lost. A document change starts with everything unset.
    TCharAttrs change;
    if (brushMode)
        change = FormatBrush().CharAttrs;
    else
        ClearCharAttrs(change);
    switch (id) {
    case kCmdFont: {
        const WideString name = platform::Utf8ToWide(*static_cast<const AnsiString *>(data));
        int32_t font = brushMode ? kUnsetCharAttr : TypingFormatOf(*doc)[caFont];
        // For the brush, an empty or invalid name removes the font from its format. For the
        // document, an unset font ends the command further down.
        if (brushMode && name.empty())
            change[caFont] = kUnsetCharAttr;
        else if (FontManager().ValidateFontName(font, name, {}))
            change[caFont] = font;
        else
            change[caFont] = kUnsetCharAttr;
        break;
    }
    case kCmdFontSize:
        change[caSize] = *static_cast<const int32_t *>(data);
        break;
    case kCmdTextColorValue:
        change[caColor] = ValueOrUnset(*static_cast<const int32_t *>(data));
        break;
    case kCmdUnderlineKind:
        change[caUnderline] = ValueOrUnset(*static_cast<const int32_t *>(data));
        break;
    case kCmdUnderlineColorValue:
        change[caUnderlineColor] = ValueOrUnset(*static_cast<const int32_t *>(data));
        break;
    default:
        return;
    }
    if (brushMode) {
        FormatBrush().CharAttrs = change;
        RequestUIUpdate();
        return;
    }
    if (change[caFont] == kUnsetCharAttr && id == kCmdFont)
        return;
    ApplyChange(*doc, change, TypingFormatOf(*doc));
    UpdateUINow();
}

int FontCommandState(TCommandId id)
{
    TCharAttr attr;
    switch (id) {
    case kCmdBold:
        attr = caBold;
        break;
    case kCmdItalic:
        attr = caItalic;
        break;
    case kCmdUnderline:
        attr = caUnderline;
        break;
    default:
        return -1;
    }
    TDoc *doc = GetCommandTargetDoc();
    if (doc == nullptr)
        return 0;
    TCharAttrs format;
    // At a caret the stored typing format is read without the refresh that TypingFormatOf makes,
    // so asking for the state does not start an update.
    if (IsFragmentEmpty(&doc->Selection())) {
        format = doc->TypingFormat.Typing;
    } else {
        GetCommonCharFormat(*doc, &doc->Selection(), *doc->Selection().Active(), format);
        if (format[attr] == kUnsetCharAttr)
            return 2;
    }
    // An unset value at the caret counts as off. Any nonzero underline kind counts as on, so kind
    // 3 shows as 1 although a toggle would turn it into a single underline.
    return format[attr] != kUnsetCharAttr && format[attr] != 0 ? 1 : 0;
}

bool ExecuteFontCommand(TCommandId id)
{
    TDoc *doc = GetCommandTargetDoc();
    if (doc == nullptr)
        return false;
    switch (id) {
    case kCmdFontFormat:
        FontFormat(*doc);
        return true;
    case kCmdBold:
        Toggle(*doc, caBold, 1);
        return true;
    case kCmdItalic:
        Toggle(*doc, caItalic, 1);
        return true;
    case kCmdUnderline:
        Toggle(*doc, caUnderline, kSingleUnderline);
        return true;
    case kCmdLanguage:
        ChooseLanguage(*doc);
        return true;
    case kCmdDefaultLanguage:
        ShowDefaultLanguageDialog(*doc);
        return true;
    default:
        // Other ids are offered to the mouse mode commands, whose answer is passed on.
        return ExecuteMouseModeCommand(id);
    }
}

// Keep this list in step with the switch in ExecuteFontCommand; both hand the remaining ids to the
// mouse mode commands.
bool FontCommandCarried(TCommandId id)
{
    return id == kCmdFontFormat || id == kCmdBold || id == kCmdItalic || id == kCmdUnderline ||
           id == kCmdLanguage || id == kCmdDefaultLanguage || MouseModeCommandCarried(id);
}
