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
#include "editing/CharFormatOperations.h"
#include "editing/FormatBrush.h"
#include "editing/Typing.h"
#include "services/TScaleFontForm.h"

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
    UpdateTypingFormatAtCaret(doc);
    return doc.TypingFormat.Typing;
}

// A mixed value switches on; else on switches off and off switches on.
int32_t ToggledValue(int32_t old, int32_t onValue)
{
    if (old == kUnsetCharAttr)
        return onValue;
    return old == onValue ? 0 : onValue;
}

// Only what differs from the old format is applied; the language is never changed here.
void ApplyChange(TDoc &doc, TCharAttrs change, const TCharAttrs &old)
{
    RemoveEqualCharAttrs(change, old);
    change[caLanguage] = kUnsetCharAttr;
    uint8_t flags = 0;
    PerformWith4Args(doc, ocFormatFont, &doc.Selection(), nullptr, &change, &flags);
}

void Toggle(TDoc &doc, TCharAttr attr, int32_t onValue)
{
    const TCharAttrs old = TypingFormatOf(doc);
    TCharAttrs change;
    ClearCharAttrs(change);
    change[attr] = ToggledValue(old[attr], onValue);
    ApplyChange(doc, change, old);
}

// While the Format Brush is on the dialog edits the brush's format, every value optional.
void FontFormat(TDoc &doc)
{
    if (GetCommandManager().MouseMode() == mmFormatBrush) {
        TCharAttrs brush = FormatBrush().CharAttrs;
        if (ShowFontFormatDialog(brush, ffUnsetMode, kBrushFontHelp)) {
            FormatBrush().CharAttrs = brush;
            RequestUIUpdate();
        }
        return;
    }
    const TCharAttrs old = TypingFormatOf(doc);
    TCharAttrs change = old;
    change[caLanguage] = kUnsetCharAttr;
    if (ShowFontFormatDialog(change, 0, kDocumentFontHelp))
        ApplyChange(doc, change, old);
}

// The language of the selection (or of the text typed next) chosen in the chooser.
void ChooseLanguage(TDoc &doc)
{
    int32_t language = TypingFormatOf(doc)[caLanguage];
    if (ChooseLanguageDialog(language, 0, QStringLiteral("Language")))
        ApplyLanguageToSelection(doc, language);
}

// The sizes of the selection scaled by the percentage the user chose.
void ScaleFontSizes(TDoc &doc)
{
    int32_t percent = 0;
    if (!AskFontScalePercent(percent))
        return;
    int32_t attr = caSize;
    int32_t step = kNextLargerSize + percent;
    PerformWith2Args(doc, ocFormatFontRelative, &attr, &step);
}

} // namespace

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
    case kCmdProportionalFontScaling:
        ScaleFontSizes(*doc);
        return true;
    default:
        return ExecuteMouseModeCommand(id);
    }
}

bool FontCommandCarried(TCommandId id)
{
    return id == kCmdFontFormat || id == kCmdBold || id == kCmdItalic || id == kCmdUnderline ||
           id == kCmdLanguage || id == kCmdDefaultLanguage || id == kCmdProportionalFontScaling ||
           MouseModeCommandCarried(id);
}
