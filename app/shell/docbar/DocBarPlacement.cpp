/*
 * Moves one document bar between the places around the document area and keeps it in step with the
 * options and the open documents. The constructor puts the document area in the middle cell of an
 * inner grid, whose neighbouring cells take the bar; Wrap adds an outer column that spans the
 * window. Update drives the rest: it hides an unwanted bar, or else places it, rebuilds its
 * buttons, sizes it and presses the active button, in that order. Until Wrap has run, the outer
 * and band layouts are null.
 */
#include "app/shell/docbar/DocBarPlacement.h"

#include "app/core/MainPendingFlags.h"
#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/shell/docbar/DocBarState.h"
#include "app/shell/docbar/TDocBar.h"
#include "app/shell/toolbars/TCommandBarBand.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QScreen>

#include <algorithm>

DocBarPlacement::DocBarPlacement(QWidget &window, QWidget &documentArea)
    : window_(window), inner_(new QWidget(&window)), innerLayout_(new QGridLayout(inner_)),
      bar_(new TDocBar(&window))
{
    inner_->setObjectName(QStringLiteral("DocumentAreaHost"));
    innerLayout_->setContentsMargins(0, 0, 0, 0);
    innerLayout_->setSpacing(0);
    innerLayout_->addWidget(&documentArea, 1, 1);
    innerLayout_->setRowStretch(1, 1);
    innerLayout_->setColumnStretch(1, 1);
    SetMainDocBar(bar_);
    bar_->Changed = [] { RequestUIUpdate(); };
}

DocBarPlacement::~DocBarPlacement()
{
    // Cleared only while the global still names this bar. If the window destroyed the bar first,
    // the QPointer reads null and the bar's own destructor has already cleared the global.
    if (MainDocBar() == bar_)
        SetMainDocBar(nullptr);
}

QWidget &DocBarPlacement::Wrap(QWidget &bandHost, QBoxLayout &bandLayout)
{
    bandLayout_ = &bandLayout;
    outer_ = new QWidget(&window_);
    outer_->setObjectName(QStringLiteral("FrameHost"));
    outerLayout_ = new QBoxLayout(QBoxLayout::TopToBottom, outer_);
    outerLayout_->setContentsMargins(0, 0, 0, 0);
    outerLayout_->setSpacing(0);
    outerLayout_->addWidget(&bandHost, 1);
    return *outer_;
}

void DocBarPlacement::Place(int position, bool maximumWidth, bool bandAtTop)
{
    // Whichever layout holds the bar is reached through its current parent. Taking it out first
    // matters most for the band, where no layout takes it over.
    if (QWidget *parent = bar_->parentWidget(); parent != nullptr && parent->layout() != nullptr)
        parent->layout()->removeWidget(bar_);
    TCommandBarBand *band = MainCommandBand();
    switch (position) {
    case dbpEmbedded:
        // Qt hides a widget whose parent changes; Update shows it again afterwards.
        if (band != nullptr)
            bar_->setParent(&band->Bar(kBandDocumentBar));
        break;
    case dbpTop:
        if (!maximumWidth)
            innerLayout_->addWidget(bar_, 0, 1);
        else if (bandAtTop && bandLayout_ != nullptr)
            bandLayout_->insertWidget(1, bar_); // below the band
        else if (outerLayout_ != nullptr)
            outerLayout_->insertWidget(0, bar_);
        break;
    case dbpBottom:
        if (maximumWidth && outerLayout_ != nullptr)
            outerLayout_->addWidget(bar_); // above the status bar, the window's width
        else
            innerLayout_->addWidget(bar_, 2, 1);
        break;
    case dbpLeft:
        innerLayout_->addWidget(bar_, 1, 0);
        break;
    default:
        innerLayout_->addWidget(bar_, 1, 2);
        break;
    }
}

void DocBarPlacement::Size()
{
    const TDocBarOptions options = ReadDocBarOptions();
    // Fixing a height or width sets limits on one axis and keeps them. Without this reset, a
    // height fixed at the bottom would still hold after a move to the left.
    bar_->setMinimumSize(0, 0);
    bar_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    switch (options.Position) {
    case dbpEmbedded:
        if (QWidget *host = bar_->parentWidget())
            bar_->setGeometry(host->rect().adjusted(2, 1, -2, -1));
        break;
    case dbpTop:
    case dbpBottom:
        bar_->setFixedHeight(bar_->Thickness());
        break;
    default:
        if (!options.HorizontalAtSides) {
            bar_->setFixedWidth(bar_->Thickness());
        } else {
            const TDocBarMetrics &m = bar_->Metrics();
            const QScreen *screen = window_.screen();
            // On a screen 1920 wide the limit is 640: a stored 900 gives 640, and a stored 0 gives
            // twice the base width. The inner max keeps the upper bound from falling below the
            // lower, which std::clamp requires.
            const int most = screen != nullptr ? screen->geometry().width() / 3 : 640;
            const int stored = GetOptionsHolder().View.DocBarWidth;
            bar_->setFixedWidth(std::clamp(stored > 0 ? stored : 2 * m.BaseWidth, m.BaseWidth,
                                           std::max(m.BaseWidth, most)));
        }
        break;
    }
}

void DocBarPlacement::Update(TDoc *active)
{
    if (!bar_)
        return;
    TMainPendingFlags &pending = MainPendingFlags();
    if (!DocBarWanted(ProgramDocBarShowFacts(active))) {
        bar_->hide();
        return;
    }
    const TDocBarOptions options = ReadDocBarOptions();
    const bool bandAtTop = GetToolbarDisplayMode() == 1 && GetToolBandPosition() == bpTop;
    // Each combination gets its own number: bottom with maximum width and no band at the top is 2
    // * 4 + 2 = 10. The initial -1 matches none, so the first call places the bar.
    const int key = options.Position * 4 + (options.MaximumWidth ? 2 : 0) + (bandAtTop ? 1 : 0);
    bool rebuilt = false;
    if (key != placedKey_) {
        placedKey_ = key;
        Place(options.Position, options.MaximumWidth, bandAtTop);
        pending.DocBarRefreshPending = true;
    }
    if (pending.DocBarRefreshPending) {
        pending.DocBarRefreshPending = false;
        bar_->Refresh();
        rebuilt = true;
    }
    // Follows Refresh, which rereads the options that Thickness takes its row count from.
    Size();
    bar_->RefreshMarks();
    bar_->show();
    // Rebuilt buttons come up unpressed, so the same active document must be selected again.
    if (rebuilt || active != selected_) {
        selected_ = active;
        bar_->SelectDocument(active, true);
    }
    // The documents selected together keep the open-document order.
    if (TDocDispatcher *dispatcher = RunningDocumentDispatcher()) {
        // Walking the document list gives its order: with A, B, C open, a selection of C, A
        // becomes A, C.
        std::vector<TDoc *> ordered;
        for (int32_t i = 0; i < dispatcher->DocumentCount(); ++i) {
            TDoc *doc = dispatcher->Document(i);
            const std::vector<TDoc *> &selected = dispatcher->SelectedTogether();
            if (std::find(selected.begin(), selected.end(), doc) != selected.end())
                ordered.push_back(doc);
        }
        if (ordered != dispatcher->SelectedTogether())
            dispatcher->SetSelectedTogether(std::move(ordered));
    }
}
