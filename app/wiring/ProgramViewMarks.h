#pragma once
// The program's side of the temporary highlight, the selection matches and the typing
// flash: what painting shows of them, the special-symbols option they switch, and the
// main window's idle step that drives them.
#include "editing/ViewMarksHost.h"
#include "editing/text/TypingFlash.h"
#include "layout/DocumentPaintSession.h"

class TCompoundFragment;
class TDoc;

class ProgramViewMarks : public ViewMarksHost, public HighlightSource, public FlashPainter
{
public:
    ProgramViewMarks();
    ~ProgramViewMarks() override;
    ProgramViewMarks(const ProgramViewMarks &) = delete;
    ProgramViewMarks &operator=(const ProgramViewMarks &) = delete;

    bool SpecialSymbolsShown(const TDoc &doc) const override;
    void ToggleSpecialSymbols(TDoc &doc) override;

    const TCompoundFragment *LockedRanges(const TDoc &doc) const override;
    const TCompoundFragment *ShownMatches(const TDoc &doc) const override;
    const TCompoundFragment *FindHits(const TDoc &doc) const override;

    bool PlaceFlash(TDoc &doc, TFlash &flash) override;
    void DrawFrame(TDoc &doc, const TFlash &, const TFlashEffect &) override;
    void RepaintFlashArea(TDoc &doc, const TFlash &) override;

private:
    ScopedService<ViewMarksHost> installedHost_;
    ScopedService<HighlightSource> installedSource_;
    ScopedService<FlashPainter> installedFlash_;
};

// Milliseconds after which an idle step with work left runs again.
constexpr int32_t kViewMarksWakeMs = 25;

// One idle step for the active document: the highlight's next phase when due, a share
// of the background match search, and the flash's next frame. True while work is left
// (a highlight shown, a search going on, a flash running): the event loop then has to
// come back to idle before the next event.
bool RunViewMarksIdle(TDoc &doc);
