#include "app/commands/format/FontCommands.h"

#include "app/commands/format/HeaderFooterCommands.h"
#include "app/commands/format/MouseModeCommands.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/dialogs/LanguageDialogs.h"
#include "dialogs/format/FontFormatModel.h"
#include "dialogs/format/FormatDialogs.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/CharFormatOperations.h"
#include "editing/FormatBrush.h"
#include "editing/text/Typing.h"
#include "foundation/ProgramEvents.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/languages/TLangManager.h"
#include "platform/Unicode.h"
#include "services/dialogs/TScaleFontForm.h"

#include <iterator>
#include <utility>

namespace {

// The commands with a font value, 212000-214999.
constexpr int kFontValueSubBand = 4;
// The text colour of the font boxes; the table names 212500 after the colour box that
// sends it, which sets the underline colour.
constexpr TCommandId kCmdTextColorValue = 212300;
constexpr int32_t kDocumentFontHelp = 9000;
constexpr int32_t kBrushFontHelp = 9100;
// The program events of the three common toggles.
constexpr int32_t kBoldEvent = 4200;
constexpr int32_t kItalicEvent = 4220;
constexpr int32_t kUnderlineEvent = 4240;
// Reset font format resets the character part of the style format.
constexpr uint8_t kResetCharacters = 1;

// The size, spacing and offset steps of the relative font change.
struct RelativeStep
{
    TCommandId id;
    TCharAttr attr;
    int32_t step;
};
constexpr RelativeStep kRelativeSteps[] = {
    {kCmdShrinkFontSize, caSize, -2},
    {kCmdGrowFontSize, caSize, 2},
    {kCmdShrinkFontSizeToTheNearestPredefined, caSize, kNextSmallerSize},
    {kCmdGrowFontSizeToTheNearestPredefined, caSize, kNextLargerSize},
    {kCmdCompressText, caSpacing, -2},
    {kCmdExpandText, caSpacing, 2},
    {kCmdOffsetUp, caRaise, 1},
    {kCmdOffsetDown, caRaise, -1},
};

const RelativeStep *RelativeStepOf(TCommandId id)
{
    for (const RelativeStep &step : kRelativeSteps)
        if (step.id == id)
            return &step;
    return nullptr;
}

bool IsUnderlineCommand(TCommandId id)
{
    return id >= kCmdUnderline && id <= kCmdHeavyWaveUnderline;
}

// The attribute an on/off toggle switches; -1 for other ids.
int ToggledAttrOf(TCommandId id)
{
    if (IsUnderlineCommand(id))
        return caUnderline;
    switch (id) {
    case kCmdBold:
        return caBold;
    case kCmdItalic:
        return caItalic;
    case kCmdStrikeout:
        return caStrike;
    case kCmdDoubleStrikeout:
        return caDoubleStrike;
    case kCmdSmallCaps:
        return caSmallCaps;
    case kCmdAllCaps:
        return caAllCaps;
    case kCmdTextShadow:
        return caShadow;
    default:
        return -1;
    }
}

int32_t EventOf(TCommandId id)
{
    if (id == kCmdBold)
        return kBoldEvent;
    if (id == kCmdItalic)
        return kItalicEvent;
    return IsUnderlineCommand(id) ? kUnderlineEvent : 0;
}

// The command's format pair: old, where it starts from, and the change it makes.
struct FontChange
{
    TCharAttrs old;
    TCharAttrs change;
    bool brush = false; // the change goes to the Format Brush
};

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

FontChange StartChange(TDoc &doc, TCommandId id)
{
    FontChange c;
    ClearCharAttrs(c.change);
    const TCommandManager &manager = GetCommandManager();
    c.brush = manager.MouseMode() == mmFormatBrush && manager.InFormatBrushList(id);
    if (manager.MouseMode() == mmFormatBrush) {
        c.old = FormatBrush().CharAttrs;
        if (c.brush)
            c.change = c.old;
    } else {
        c.old = TypingFormatOf(doc);
    }
    return c;
}

// The brush keeps the new format; the document gets only what differs from its format.
void FinishChange(TDoc &doc, FontChange &c)
{
    if (c.brush) {
        FormatBrush().CharAttrs = c.change;
        FormatBrush().StyleName.clear();
        UpdateUINow();
        return;
    }
    RemoveEqualCharAttrs(c.change, TypingFormatOf(doc));
    c.change[caLanguage] = kUnsetCharAttr;
    Perform(doc, TFormatFontRequest{.Fragment = &doc.Selection(), .Attrs = c.change});
}

// Switching one of a pair on switches its partner off.
void SwitchOffPartners(TCharAttrs &change, int attr)
{
    static constexpr std::pair<TCharAttr, TCharAttr> kPartners[] = {
        {caSmallCaps, caAllCaps},   {caAllCaps, caSmallCaps}, {caStrike, caDoubleStrike},
        {caDoubleStrike, caStrike}, {caShadow, caEmboss},     {caShadow, caEngrave},
    };
    for (const auto &[on, off] : kPartners)
        if (on == attr)
            change[off] = 0;
}

// A mixed value switches on; in the brush an off value stops the brush carrying it;
// else on switches off and off on.
void Toggle(FontChange &c, TCommandId id)
{
    const int attr = ToggledAttrOf(id);
    const bool underline = attr == caUnderline;
    const int32_t onValue = underline ? UnderlineStyleOf(id) : 1;
    const int32_t old = c.old[attr];
    int32_t value;
    if (old == kUnsetCharAttr)
        value = onValue;
    else if (c.brush && old == 0)
        value = kUnsetCharAttr;
    else if (underline)
        value = old == onValue ? 0 : onValue;
    else
        value = 1 - old;
    c.change[attr] = value;
    if (value == 1)
        SwitchOffPartners(c.change, attr);
    if (const int32_t event = EventOf(id))
        FireProgramEvent(event);
}

// Superscript and subscript switch each other; the same one again returns to normal.
void SetVerticalPosition(FontChange &c, int32_t target)
{
    const int32_t old = c.old[caVerticalPos];
    if (c.brush && old == 0)
        c.change[caVerticalPos] = kUnsetCharAttr;
    else
        c.change[caVerticalPos] = old == target ? 0 : target;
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
    FontChange c = StartChange(doc, kCmdFontFormat);
    c.change = c.old;
    c.change[caLanguage] = kUnsetCharAttr;
    if (ShowFontFormatDialog(c.change, 0, kDocumentFontHelp))
        FinishChange(doc, c);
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
    Perform(doc, TFormatFontRelativeRequest{caSize, kNextLargerSize + percent});
}

void CopyFontFormat(TDoc &doc)
{
    TFormatBrush &brush = FormatBrush();
    brush.CharAttrs = TypingFormatOf(doc);
    brush.CharFormatFilled = true;
    UpdateUINow();
}

void ShrinkPageCount(TDoc &doc)
{
    // The page count is the body's; a header edited in place is closed first.
    if (HeaderFooterCommandState(kCmdHeaderFooter) == 1)
        ExecuteCommand(kCmdHeaderFooter);
    Perform(doc, TShrinkPageCountRequest{});
}

void ResetFontFormat(TDoc &doc)
{
    Perform(doc, TResetToStyleFormatRequest{.Fragment = &doc.Selection(),
                                            .Characters = kResetCharacters});
}

void StepFont(TDoc &doc, const RelativeStep &relative)
{
    Perform(doc, TFormatFontRelativeRequest{relative.attr, relative.step});
}

// Commands that change the format through the common ending; false for the others.
bool RunChange(TDoc &doc, TCommandId id)
{
    FontChange c = StartChange(doc, id);
    if (ToggledAttrOf(id) >= 0)
        Toggle(c, id);
    else if (id == kCmdSuperscript || id == kCmdSubscript)
        SetVerticalPosition(c, id == kCmdSuperscript ? 1 : 2);
    else if (id == kCmdPasteFontFormat)
        c.change = FormatBrush().CharAttrs;
    else
        return false;
    FinishChange(doc, c);
    return true;
}

// A value of -1 leaves the attribute as it is.
int32_t ValueOrUnset(int32_t value)
{
    return value == -1 ? kUnsetCharAttr : value;
}

// The font of a font box's name: the default font in the brush (an empty name takes the
// font out of it), else the selection's; a name the user refuses leaves the font alone.
int32_t FontOfName(const FontChange &c, const AnsiString &name)
{
    if (c.brush && name.empty())
        return kUnsetCharAttr;
    int32_t font = c.brush ? DefaultCharAttrs()[caFont] : c.old[caFont];
    if (!FontManager().ValidateFontName(font, platform::Utf8ToWide(name), {}))
        return kUnsetCharAttr;
    return font;
}

void ExecuteFontValueCommand(TCommandId id, void *data)
{
    TDoc *doc = GetCommandTargetDoc();
    if (doc == nullptr || data == nullptr)
        return;
    FontChange c = StartChange(*doc, id);
    const int32_t value = id == kCmdFont ? 0 : *static_cast<const int32_t *>(data);
    switch (id) {
    case kCmdFont:
        c.change[caFont] = FontOfName(c, *static_cast<const AnsiString *>(data));
        break;
    case kCmdFontSize:
        c.change[caSize] = value;
        break;
    case kCmdTextColorValue:
        c.change[caColor] = ValueOrUnset(value);
        break;
    case kCmdUnderlineKind:
        c.change[caUnderline] = ValueOrUnset(value);
        break;
    case kCmdFontColorValue:
        c.change[caUnderlineColor] = ValueOrUnset(value);
        break;
    default:
        return;
    }
    FinishChange(*doc, c);
}

} // namespace

int32_t UnderlineStyleOf(TCommandId id)
{
    // The document model's underline codes, in command order; heavy wave for the rest.
    static constexpr int32_t kStyles[] = {1, 2, 3, 4, 7, 9, 11, 39, 43};
    const TCommandId index = id - kCmdUnderline;
    return index >= 0 && index < TCommandId(std::size(kStyles)) ? kStyles[index] : 27;
}

bool ExecuteFontCommand(TCommandId id)
{
    if (id == kCmdFirstRecentLanguage) {
        GetLangManager().ClearHistory();
        return true;
    }
    TDoc *doc = GetCommandTargetDoc();
    if (doc == nullptr)
        return false;
    if (const RelativeStep *step = RelativeStepOf(id)) {
        StepFont(*doc, *step);
        return true;
    }
    if (RunChange(*doc, id))
        return true;
    switch (id) {
    case kCmdFontFormat:
        FontFormat(*doc);
        return true;
    case kCmdCopyFontFormat:
        CopyFontFormat(*doc);
        return true;
    case kCmdShrinkPageCount:
        ShrinkPageCount(*doc);
        return true;
    case kCmdResetFontFormat:
        ResetFontFormat(*doc);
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

void InstallFontValueCommands(TCommandManager &manager)
{
    manager.SetParamHandler(kFontValueSubBand, ExecuteFontValueCommand);
}

int FontCommandState(TCommandId id)
{
    const bool vertical = id == kCmdSuperscript || id == kCmdSubscript;
    const int attr = vertical ? int(caVerticalPos) : ToggledAttrOf(id);
    if (attr < 0)
        return -1;
    const TDoc *doc = GetCommandTargetDoc();
    if (doc == nullptr)
        return 0;
    const TCommandManager &manager = GetCommandManager();
    const bool brush = manager.MouseMode() == mmFormatBrush && manager.InFormatBrushList(id);
    const int32_t value = (brush ? FormatBrush().CharAttrs : doc->SelectionCharFormat)[attr];
    if (value == kUnsetCharAttr)
        return 2;
    if (vertical)
        return value == (id == kCmdSuperscript ? 1 : 2) ? 1 : 0;
    if (attr == caUnderline)
        return value == UnderlineStyleOf(id) ? 1 : 0;
    return value != 0 ? 1 : 0;
}

bool FontCommandCarried(TCommandId id)
{
    return ToggledAttrOf(id) >= 0 || RelativeStepOf(id) != nullptr ||
           IdOneOf(id,
                   {kCmdFontFormat, kCmdCopyFontFormat, kCmdPasteFontFormat, kCmdSuperscript,
                    kCmdSubscript, kCmdShrinkPageCount, kCmdResetFontFormat, kCmdLanguage,
                    kCmdDefaultLanguage, kCmdFirstRecentLanguage, kCmdProportionalFontScaling}) ||
           MouseModeCommandCarried(id);
}
