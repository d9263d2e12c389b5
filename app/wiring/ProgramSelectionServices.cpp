#include "app/wiring/ProgramSelectionServices.h"

#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "document/PostEditLayout.h"
#include "document/view/CaretAndView.h"
#include "editing/FormatBrush.h"
#include "editing/paste/PasteServices.h"
#include "foundation/languages/LanguageTags.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/keyboard/InputLocale.h"
#include "proofing/autocorrect/TAutocorrectManager.h"

// A locale the program has no language id for leaves the format's language.
int32_t ProgramSelectionServices::InputLanguage(const TDoc &) const
{
    const AnsiString tag = platform::InputLocaleTag();
    const int32_t language = tag.empty() ? 0 : LanguageIdFromTag(tag);
    return language > 0 ? language : -1;
}

// Opened only for the question when no paste holds it open.
int32_t ProgramSelectionServices::ClipboardLocale() const
{
    ClipboardSource &clipboard = GetClipboardSource();
    if (clipboard.IsOpen())
        return clipboard.GetLocale();
    if (!clipboard.Open(0))
        return 0;
    const int32_t locale = clipboard.GetLocale();
    clipboard.Close();
    return locale;
}

int32_t ProgramSelectionServices::MouseMode() const
{
    return GetCommandManager().MouseMode();
}

// The colours of the mouse modes last chosen, kept with the options.
int32_t ProgramSelectionServices::HighlightColor() const
{
    return GetOptionsHolder().General.HiliteCol;
}

int32_t ProgramSelectionServices::FontColor() const
{
    return GetOptionsHolder().General.FontCol;
}

// Typed text takes the brush's format while the Format Brush mode is on.
const TCharAttrs *ProgramSelectionServices::FormatBrushCharFormat() const
{
    return GetCommandManager().MouseMode() == mmFormatBrush ? &FormatBrush().CharAttrs : nullptr;
}

// The whole window, as for edits: partial repaints are an optimisation.
void ProgramSelectionServices::RepaintRange(TDoc &doc, const TTextRange &)
{
    GetCaretAndView().Repaint(doc);
}

void ProgramSelectionServices::RequestUIUpdate(TDoc &)
{
    ::RequestUIUpdate();
}

// The sentence test's abbreviations are the AutoCorrect sentence exceptions of the text's
// language, so that AutoCorrect and the case conversions end sentences alike.
bool ProgramSelectionServices::IsAbbreviation(int32_t language, const WideString &word) const
{
    return GetAutocorrectManager().GetLangOptions(language).CapSentEx.Contains(word);
}

// The selection's moving end is where the caret stands.
void ProgramSelectionServices::ScrollSelectionIntoView(TDoc &doc)
{
    if (HasPostEditLayout())
        GetPostEditLayout().ScrollCaretIntoView(doc, 0);
}
