/*
 * Keeps one message panel above the status bar in step with the instance search of the active
 * document. UpdateContextPanel turns the document's search facts into text and places the panel,
 * or hides it when there is nothing to report. The panel is created on first need as a child of
 * the bar's parent and found again by its object name, so no pointer to it is kept here. Its links
 * come back as numbers, and the click and hint callbacks act on the document active at that
 * moment.
 */
#include "app/shell/statusbar/ProgramContextPanel.h"

#include "app/core/CommandNames.h"
#include "app/core/UIUpdate.h"
#include "app/shell/TMainForm.h"
#include "app/shell/statusbar/InstancesMessage.h"
#include "app/shell/statusbar/TContextPanel.h"
#include "app/shell/statusbar/TStatusBar.h"
#include "document/TDoc.h"
#include "editing/SelectionMatches.h"
#include "embedded/UITextIds.h"
#include "forms/TFormEx.h"
#include "forms/THyperBox.h"
#include "foundation/text/UITextCatalogue.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <QCursor>
#include <QMenu>

#include <algorithm>

namespace {

constexpr uint32_t kInstancesHelpTopic = 234000;
constexpr int kMenuLeftOfCursor = 10;

void ClickLink(int32_t number)
{
    TDoc *doc = GetActiveDocument();
    if (doc == nullptr)
        return;
    switch (number) {
    case ilSelectAll:
        SelectAllMatches(*doc);
        break;
    case ilOptions:
        // With the pointer at x 500 the menu opens at x 490. This branch and the help one return
        // without a refresh, because they leave the search as it is.
        if (TMainForm *form = GetMainForm())
            form->GetCommandPopupMenu("SELINSTANCES")
                .popup(QCursor::pos() - QPoint(kMenuLeftOfCursor, 0));
        return;
    case ilHelp:
        HelpTopicsSlot().Get().OpenHelpTopic(kInstancesHelpTopic);
        return;
    case ilClose:
        CancelSelectionMatches(*doc);
        break;
    default:
        return;
    }
    RequestUIUpdate();
}

QString LinkHint(int32_t number)
{
    const TDoc *doc = GetActiveDocument();
    switch (number) {
    case ilSelectAll:
        return QString::fromUtf8(GetUIText(kTextClickToSelectAllInstancesOf)) +
               (doc && EnterSelectsMatches(*doc) ? QString::fromUtf8(GetUIText(kTextOrPressEnter))
                                                 : QString());
    case ilOptions:
        return QString::fromUtf8(GetUIText(kTextOptions));
    case ilHelp:
        return QString::fromStdString(GetCommandName(kCmdHelp, 0));
    default:
        return QString::fromUtf8(GetUIText(kTextClose135));
    }
}

TContextPanel &ContextPanelOf(TStatusBar &bar)
{
    // The panel has to carry this object name and be a direct child, otherwise a later refresh
    // would not find it and would add another.
    auto *panel = bar.parentWidget()->findChild<TContextPanel *>(QStringLiteral("ContextPanel"),
                                                                 Qt::FindDirectChildrenOnly);
    if (panel != nullptr)
        return *panel;
    panel = new TContextPanel(bar.parentWidget());
    panel->Box().Pointer.OnLinkClick = [](const THyperBoxHLink &link, QPoint, bool) {
        ClickLink(link.Number);
    };
    panel->Box().OnLinkHint = [](QString &hint, int32_t number, int32_t) {
        hint = LinkHint(number);
    };
    return *panel;
}

// Right of the last text panel, or further left over the right-hand panels when needed.
QRect PanelPlace(const TStatusBar &bar, int width, int height)
{
    int right = bar.width();
    for (int panel = spDraftView; panel < kStatusPanelCount; ++panel)
        if (!bar.PanelRect(panel).isEmpty()) {
            right = bar.PanelRect(panel).left();
            break;
        }
    width = std::min(width, bar.width());
    // With a bar 1000 wide, a first right-hand panel at 900 and a message 300 wide, left is 600. A
    // message 950 wide would give -50, so it is moved to 0 and covers part of those panels.
    const int left = std::max(0, std::min(right, bar.width()) - width);
    return QRect(bar.x() + left, bar.y() - height, width, height);
}

} // namespace

void UpdateContextPanel(TStatusBar &bar, TDoc *doc)
{
    QWidget *owner = bar.parentWidget();
    if (owner == nullptr)
        return;
    // Without a document the default facts, a count of 0 and no search, lead to the hiding branch
    // below.
    const TInstancesFacts facts = doc ? InstancesFactsOf(*doc) : TInstancesFacts{};
    auto *existing = owner->findChild<TContextPanel *>(QStringLiteral("ContextPanel"),
                                                       Qt::FindDirectChildrenOnly);
    if (bar.isHidden() || !InstancesMessageShown(facts)) {
        if (existing)
            existing->hide();
        return;
    }
    TContextPanel &panel = ContextPanelOf(bar);
    // The text is set first because SetMessage returns the width that the placement needs.
    const int width = panel.SetMessage(InstancesMessageText(facts));
    panel.setGeometry(PanelPlace(bar, width, panel.height()));
    panel.show();
    panel.raise();
}
