#pragma once
// The program's answers to the selection code: the keyboard's language comes from the
// input method, the clipboard's locale from the clipboard, the mouse mode from the command
// manager; a changed selection repaints its window and asks for an interface refresh; the
// sentence test's abbreviations are AutoCorrect's.
#include "document/selection/SelectionServices.h"

class ProgramSelectionServices : public SelectionServices
{
public:
    int32_t InputLanguage(const TDoc &doc) const override;
    int32_t ClipboardLocale() const override;
    int32_t MouseMode() const override;
    int32_t HighlightColor() const override;
    int32_t FontColor() const override;
    const TCharAttrs *FormatBrushCharFormat() const override;
    void RepaintRange(TDoc &doc, const TTextRange &range) override;
    void RequestUIUpdate(TDoc &doc) override;
    bool IsAbbreviation(int32_t language, const WideString &word) const override;
    void ScrollSelectionIntoView(TDoc &doc) override;
};
