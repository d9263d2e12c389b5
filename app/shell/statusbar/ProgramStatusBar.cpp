/*
 * Links the status bar with the active document in both directions. For display,
 * UpdateStatusBarPanels gathers a snapshot of the document's state and hands it to the bar; for
 * input, the hooks turn clicks on panels into commands, menus and dialogs. Counting advances in
 * idle steps that request a refresh when a step reports one is due, and timer work drives blinking
 * and the repeated zoom step. The progress and message functions at the end forward to the bar
 * while it is shown and otherwise do nothing.
 */
#include "app/shell/statusbar/ProgramStatusBar.h"

#include "app/core/ActivityClock.h"
#include "app/core/CommandNames.h"
#include "app/core/HookCall.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/shell/MainTimers.h"
#include "app/shell/TMainForm.h"
#include "app/shell/statusbar/ProgramContextPanel.h"
#include "app/shell/statusbar/ProgramNotifications.h"
#include "app/shell/statusbar/StatusBarCounts.h"
#include "app/shell/statusbar/ZoomCommand.h"
#include "document/SpellingHooks.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/TSection.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "docwindow/CaretLine.h"
#include "editing/fields/BookmarkOperations.h"
#include "editing/text/Typing.h"
#include "foundation/FileFacts.h"
#include "foundation/MeasureUnits.h"
#include "foundation/UIFontScale.h"
#include "foundation/languages/TLangManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/ShortenPath.h"
#include "layout/PageLayoutState.h"
#include "layout/TBox.h"
#include "layout/lines/TLine.h"
#include "platform/Unicode.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/updates/Notifications.h"

#include <QFontMetrics>
#include <QMenu>

namespace {

// The Go To window's target kinds the caret panels open it with.
constexpr int32_t kGoToPage = 0;
constexpr int32_t kGoToSection = 1;
constexpr int32_t kGoToLine = 3;
// One bit per panel: with 5 panels the shift gives 32 and the result is 31, bits 0 to 4. The 1 is
// converted first so that the shift is done in the set's own type, which must have more bits than
// there are panels.
constexpr TPanelSet kAllPanels = (TPanelSet(1) << kStatusPanelCount) - 1;
constexpr uint8_t kEncryptedIcon = 4;
constexpr int32_t kBlinkMs = 500;
constexpr int32_t kPathBaseWidth = 50;
constexpr int32_t kStandardTextChars = 40;

// Times the blinking of the writing target; the notification panel keeps a tick of its own.
int32_t blinkTick = 0;

bool SeveralSelectedTogether()
{
    const TDocDispatcher *dispatcher = RunningDocumentDispatcher();
    return dispatcher && dispatcher->SelectedTogether().size() > 1;
}

bool PageView(const TDoc &doc)
{
    return doc.ViewMode() == vmPrintLayout;
}

// Twips from the top of the page to the top of the line.
int32_t LineTopOnPage(const TLine &line)
{
    int32_t top = line.Top;
    // Climbs from the line's box to the outermost one, adding each box's offset and inner top
    // margin. A line at 300 in a box at 200 with a margin of 50, inside a box at 1440 without one,
    // lies at 1990.
    for (const TBox *box = line.Box; box != nullptr; box = box->Parent)
        top += box->Bounds.top + box->InnerMargins.top;
    return top;
}

int32_t LinesBefore(const TDoc &doc, int32_t par)
{
    int32_t lines = 0;
    for (int32_t i = 0; i < par; ++i)
        lines += doc.ParagraphAt(i)->LineCount();
    return lines;
}

void GatherCaret(TDoc &doc, TStatusFacts &f)
{
    // A copy, because finding the line also settles the caret's page and line; the document's own
    // caret stays untouched.
    TTextPos caret = doc.Caret;
    const TLine *line = LaidOutLineAt(doc, caret);
    // Counted from 1 within the line: offset 25 in a line that starts at 20 is column 6. Without a
    // laid-out line the count runs from the start of the paragraph.
    f.column = caret.Offset - (line ? line->StartOffset : 0) + 1;
    // While a header or footer is edited, the page is that of the edited box.
    if (doc.EditedHeaderFooter != kNoHandle)
        f.page = doc.CurrentPage + 1;
    else if (line && line->Box)
        f.page = caret.Page + 1; // located with the line
    if (f.pageView) {
        f.line = line ? line->IndexInBox + 1 : 1;
        f.verticalPosition = FormatMeasure(line ? LineTopOnPage(*line) : 0);
    } else {
        f.line = LinesBefore(doc, caret.Par) + caret.Line + 1;
    }
    const TSection *section = doc.SectionOfPar(caret.Par);
    f.section = section ? section->Index + 1 : 1;
    f.sectionCount = static_cast<int32_t>(doc.Sections().size());
}

void GatherPages(TDoc &doc, TStatusFacts &f)
{
    const PageLayoutState &layout = LayoutStateOf(doc);
    // A layout that has no pages yet is reported as one page.
    f.pageCount = std::max(layout.PageCount(), 1);
    f.pagesLimited = !layout.Complete && layout.PageCount() >= kBackgroundPageLimit;
}

void GatherWriting(TDoc &doc, TStatusFacts &f)
{
    // Brings EditingTime up to date before it is read on the next line.
    doc.AccumulateEditingTime();
    f.writingTimeMs = static_cast<int64_t>(doc.EditingTime);
    f.typedChars = doc.TypedCharacters;
    f.targetAmount = doc.WritingTarget;
    f.targetKind = doc.WritingTargetType;
    f.targetProgress = StatusBarCounts().TargetProgress(doc);
}

TStatusFacts GatherFacts(TDoc &doc)
{
    TStatusFacts f;
    // Set before GatherCaret, which reads it to choose between line numbers within the page and
    // through the document.
    f.pageView = PageView(doc);
    // Laying out the caret's paragraph may add pages, so the caret comes before the count.
    GatherCaret(doc, f);
    GatherPages(doc, f);
    f.modified = doc.Modified();
    f.overwrite = OvertypeMode();
    f.editingHeaderFooter = doc.EditedHeaderFooter != kNoHandle;
    f.hasBookmarks = !GetBookmarkNames(doc).empty();
    if (const int32_t language = GetCaretLanguage(doc); language > 0)
        f.language = platform::WideToUtf8(GetLanguageName(language));
    f.spellState = GetSpellingService().CheckingAsYouType() ? doc.Spelling.State : 0;
    f.spellAnimationStep = static_cast<uint8_t>(SpellAnimationStep());
    f.printPreview = doc.PrintPreview();
    f.counts = StatusBarCounts().Counts(doc);
    f.selectionCounted = !IsFragmentEmpty(&doc.Selection());
    if (!doc.Path().empty())
        f.fileSize = GetFileSizeByName(doc.Path());
    f.statusIcons = doc.Format() == dfEncrypted ? kEncryptedIcon : 0;
    GatherWriting(doc, f);
    f.zoom = doc.Zoom();
    return f;
}

uint8_t ViewPanelOf(const TDoc &doc)
{
    switch (doc.ViewMode()) {
    case vmDraft:
        return spDraftView;
    case vmDraftWrapped:
        return spWrapView;
    default:
        return spPrintLayoutView;
    }
}

TCommandId ViewCommandOf(int panel)
{
    // The counterpart of ViewPanelOf. A panel that is neither of the two draft views yields the
    // print layout command.
    return panel == spDraftView  ? kCmdDraftView
           : panel == spWrapView ? kCmdDraftViewWrapToWindow
                                 : kCmdPrintLayoutView;
}

void PopupMenu(const char *name, QPoint at)
{
    if (TMainForm *form = GetMainForm())
        form->GetCommandPopupMenu(name).popup(at);
}

void GoTo(int32_t target)
{
    // The command receives the address of this function's parameter, so it must read the value
    // before the call returns.
    ExecuteCommandWithParam(kCmdGoToTarget, &target);
}

void RunViewCommand(int panel, bool everyDocument)
{
    if (!everyDocument) {
        ExecuteCommand(ViewCommandOf(panel));
        return;
    }
    for (TDoc *doc : OpenDocumentList()) {
        // Directs the command at this document instead of the active one. Each push needs its pop,
        // or later commands would still go to the pushed document.
        GetCommandManager().PushCommandTargetDoc(doc);
        ExecuteCommand(ViewCommandOf(panel));
        GetCommandManager().PopCommandTargetDoc();
    }
}

void ClickPanel(const TStatusBarDialogs &dialogs, int panel, QPoint at, bool shift, bool rightHalf)
{
    TDoc *doc = GetActiveDocument();
    switch (panel) {
    case spPageAndSection:
        // Outside page view a click leads to sections. In page view it does so on the right half
        // if there is more than one section, and to pages otherwise; without a document it is
        // pages too.
        GoTo(doc && (!PageView(*doc) || (rightHalf && doc->Sections().size() > 1)) ? kGoToSection
                                                                                   : kGoToPage);
        return;
    case spLineAndColumn:
        GoTo(kGoToLine);
        return;
    case spModified:
        ExecuteCommand(kCmdSaveDocument);
        return;
    case spInsertMode:
        ExecuteCommand(kCmdToggleInsertOverwriteMode);
        return;
    case spLanguage:
        ExecuteCommand(kCmdLanguage);
        return;
    case spSpellcheck:
        // With checking as you type off, the click offers the menu instead of searching. With it
        // on, a document in print preview gets no reaction.
        if (!GetSpellingService().CheckingAsYouType())
            PopupMenu("STATBAR_SPLCHCK", at);
        else if (doc && !doc->PrintPreview())
            ExecuteCommand(kCmdShowNextMisspelling);
        return;
    case spCharsWithoutSpaces:
    case spCharsWithSpaces:
    case spWords:
    case spFileSize:
        // The documents selected together on the document bar are counted together;
        // the counting panels keep to a selection made in the document.
        ExecuteCommand(SeveralSelectedTogether() &&
                               (panel == spFileSize || !doc || !HasSelection(*doc))
                           ? kCmdSelectedDocumentsStatistics
                           : kCmdWordCount);
        return;
    case spDraftView:
    case spWrapView:
    case spPrintLayoutView:
        RunViewCommand(panel, shift);
        return;
    case spWritingTarget:
        if (doc)
            CallHook(dialogs.writingTarget, *doc);
        return;
    case spZoom:
        ExecuteCommand(kCmdShowZoomDialog);
        return;
    case spColorMode:
        PopupMenu("COLORMODE", at);
        return;
    case spNotifications:
        ShowNotificationsWindow();
        return;
    default:
        return;
    }
}

void RightClickPanel(const TStatusBarDialogs &dialogs, int panel, QPoint at)
{
    TDoc *doc = GetActiveDocument();
    if (doc == nullptr)
        return;
    switch (panel) {
    case spPageAndSection:
    case spLineAndColumn:
        // The bookmark list replaces the general menu here if there are bookmarks and no header or
        // footer is being edited. Otherwise the break leads to the STATBAR menu at the end, which
        // a return would skip.
        if (doc->EditedHeaderFooter == kNoHandle && !GetBookmarkNames(*doc).empty()) {
            CallHook(dialogs.showBookmarks, *doc, TPoint{at.x(), at.y()});
            return;
        }
        break;
    case spSpellcheck:
        if (!doc->PrintPreview())
            PopupMenu("STATBAR_SPLCHCK", at);
        return;
    case spWritingTime:
    case spWritingSpeed:
        PopupMenu("STATBAR_WRITINGDATA", at);
        return;
    default:
        break;
    }
    PopupMenu("STATBAR", at);
}

void SetZoom(int32_t zoom)
{
    TZoomRecord record{zoom, zmPercent};
    ExecuteCommandWithParam(kCmdZoom, &record);
}

} // namespace

TStatusBarHooks ProgramStatusBarHooks(const TStatusBarDialogs &dialogs)
{
    TStatusBarHooks hooks;
    // The dialogs are captured by value, so the hooks keep working after the caller's object is
    // gone.
    hooks.click = [dialogs](int panel, QPoint at, bool shift, bool rightHalf) {
        ClickPanel(dialogs, panel, at, shift, rightHalf);
    };
    hooks.rightClick = [dialogs](int panel, QPoint at) { RightClickPanel(dialogs, panel, at); };
    hooks.setZoom = SetZoom;
    hooks.showZoomDialog = [] { ExecuteCommand(kCmdShowZoomDialog); };
    hooks.viewCommandName = [](int panel) {
        return GetCommandName(ViewCommandOf(panel), kNameWithHotKey);
    };
    return hooks;
}

TStatusBarState GatherStatusBarState(TDoc *doc)
{
    TStatusBarState state;
    const TPanelSet setting = TPanelSet(GetOptionsHolder().View.SBarPanels3);
    // The notification panel shows only while there are notifications.
    const TNotificationCenter &notifications = GetNotificationCenter();
    TPanelSet available = doc ? kAllPanels : kPanelsWithoutDocument;
    if (notifications.Shown().empty())
        available &= ~PanelBit(spNotifications);
    // A panel shows when both the user's setting and the present situation allow it. The setting
    // itself is not changed, so a panel hidden for lack of a document or notifications comes back
    // by itself.
    state.enabled = setting & available;
    state.notificationUnread = notifications.AnyUnread();
    state.darkBlinkPhase = NotificationDarkBlinkPhase();
    state.hasDocument = doc != nullptr;
    state.startupPending = ProgramRunFlags().StartupPending;
    // The rest reads the document; without one the facts keep their default values.
    if (doc == nullptr)
        return state;
    state.facts = GatherFacts(*doc);
    state.viewPanel = ViewPanelOf(*doc);
    state.saveEnabled = IsCommandEnabled(kCmdSaveDocument);
    // A target of 0 or less counts as none, whatever the progress value says.
    state.targetReached =
        doc->WritingTarget > 0 && state.facts.targetProgress == kWritingTargetReached;
    return state;
}

void UpdateStatusBarPanels(TStatusBar &bar)
{
    TDoc *doc = GetActiveDocument();
    // Gathering is skipped for a hidden bar, since it may lay out text. The context panel is
    // updated regardless, because it has to disappear together with the bar.
    if (!bar.isHidden())
        bar.UpdatePanels(GatherStatusBarState(doc));
    UpdateContextPanel(bar, doc);
}

void StatusBarIdleStep()
{
    TDoc *doc = GetActiveDocument();
    TStatusBar *bar = ShownStatusBar();
    const TPanelSet counted = PanelBit(spCharsWithoutSpaces) | PanelBit(spCharsWithSpaces) |
                              PanelBit(spWords) | PanelBit(spWritingTarget);
    // Counting goes on for an enabled counting panel, and also for a writing target when the bar
    // is hidden. The enabled set is the one from the last update of the bar.
    const bool wanted =
        doc && ((bar && (bar->State().enabled & counted)) || doc->WritingTarget > 0);
    if (wanted && StatusBarCounts().CountStep(*doc))
        RequestUIUpdate();
}

void StatusBarTimerWork(int timerId)
{
    const TProgramRunFlags &run = ProgramRunFlags();
    TStatusBar *bar = ShownStatusBar();
    // During start-up, shutdown or error recovery the bar is left alone.
    if (bar == nullptr || run.Terminating || run.ErrorRecovery || run.StartupPending)
        return;
    if (timerId == tmIdleDuties) {
        bar->RepeatZoomStep(CurrentTick());
        if (NotificationBlinkStep())
            RequestUIUpdate();
    }
    // The target blinks while it is reached and its panel is enabled, with at least 500 ms between
    // changes however often the timer fires.
    if (timerId == tmBackgroundSpell && bar->State().targetReached &&
        (bar->State().enabled & PanelBit(spWritingTarget)) && TicksSince(blinkTick) >= kBlinkMs) {
        blinkTick = CurrentTick();
        bar->ToggleBlinkPhase();
    }
}

WideString ShortenPathForStatusBar(const WideString &path)
{
    TMainForm *form = GetMainForm();
    if (form == nullptr)
        return path;
    // The main window's own bar supplies the font, so the measured width matches what will be
    // drawn. With an average character 7 pixels wide and no scaling, the limit is 50 + 40 * 7 =
    // 330 pixels.
    const QFontMetrics metrics(form->statusBar()->font());
    const auto measure = [&metrics](std::u16string_view text) {
        return metrics.horizontalAdvance(
            QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    };
    // The program's standard text width is that of 40 average characters.
    const int32_t width =
        ScaleByUIFont(kPathBaseWidth) + kStandardTextChars * metrics.averageCharWidth();
    return ShortenPathToWidth(path, measure, width, true);
}

TStatusBar *ShownStatusBar()
{
    TMainForm *form = GetMainForm();
    auto *bar = form ? dynamic_cast<TStatusBar *>(form->statusBar()) : nullptr;
    // isHidden asks about the bar itself, so a bar that was not hidden counts as shown even while
    // its window is not visible. Callers must expect null.
    return bar && !bar->isHidden() ? bar : nullptr;
}

void BeginProgress(int32_t maximum, const WideString &caption)
{
    if (TStatusBar *bar = ShownStatusBar()) {
        bar->BeginProgress(maximum, caption);
        // Set together with the bar's progress display, so the flag stays as it was if there is no
        // bar to show it.
        MainPendingFlags().ProgressShown = true;
    }
}

void SetProgressPosition(int32_t position)
{
    if (TStatusBar *bar = ShownStatusBar())
        bar->SetProgressPosition(position);
}

void EndProgress(bool fill)
{
    if (TStatusBar *bar = ShownStatusBar()) {
        bar->EndProgress(fill);
        MainPendingFlags().ProgressShown = false;
    }
}

void SuspendProgress()
{
    // ProgressShown is not touched here; ResumeProgress works it out again.
    if (TStatusBar *bar = ShownStatusBar())
        bar->SuspendProgress();
}

void ResumeProgress()
{
    if (TStatusBar *bar = ShownStatusBar()) {
        bar->ResumeProgress();
        // Read back from the bar instead of being set to true, because resuming need not leave it
        // in progress mode.
        MainPendingFlags().ProgressShown = bar->Messages().Mode() == smProgress;
    }
}

void SaveStatusMessage()
{
    if (TStatusBar *bar = ShownStatusBar())
        bar->SaveStatusMessage();
}

void RestoreStatusMessage()
{
    if (TStatusBar *bar = ShownStatusBar())
        bar->RestoreStatusMessage();
}
