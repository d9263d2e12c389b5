#pragma once
// What the selection and typing-format code asks of the layers above the model: the
// keyboard layout's language, the clipboard's locale, the program's mouse mode and its
// colours, repainting and scrolling the selection into view. Layout and the main window
// install one instance. Optional: the null object is SelectionServices itself, whose
// answers are the defaults below and which paints and scrolls nothing.
#include "document/TCharAttrs.h"
#include "document/TTextPos.h"
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;

// The program's mouse modes that change the typing format.
constexpr int32_t kMouseModeFormatBrush = 2;
constexpr int32_t kMouseModeHighlight = 4;
constexpr int32_t kMouseModeFontColor = 5;

class SelectionServices
{
public:
    virtual ~SelectionServices() = default;

    // The language of the active keyboard layout; -1 keeps the format's own.
    virtual int32_t InputLanguage(const TDoc &) const { return -1; }
    // The locale the clipboard's text was copied in (CF_LOCALE); 0 when it tells none.
    virtual int32_t ClipboardLocale() const { return 0; }
    virtual int32_t MouseMode() const { return 0; }
    // Settings "HiliteCol" and "FontCol".
    virtual int32_t HighlightColor() const { return 0xFFFF; }
    virtual int32_t FontColor() const { return 0xFF; }
    virtual const TCharAttrs *FormatBrushCharFormat() const { return nullptr; }
    // Repaints the area of range; an empty range repaints nothing.
    virtual void RepaintRange(TDoc &, const TTextRange &) {}
    virtual void RequestUIUpdate(TDoc &) {}
    // Whether word (its closing period included) is in the AutoCorrect abbreviation list
    // for the language.
    virtual bool IsAbbreviation(int32_t, const WideString &) const { return false; }
    // Lays out and scrolls so the selection shows.
    virtual void ScrollSelectionIntoView(TDoc &) {}
};

ServiceSlot<SelectionServices> &SelectionServicesSlot();
SelectionServices &GetSelectionServices();
