/*
 * Builds the find panel's controls and keeps them in step with the program-wide search settings.
 * User input goes through the handlers made in Connect to the model, which stores it, and
 * RequestUpdate then asks for a refresh. Refresh copies the settings back to the controls and
 * shows the results text the model builds. Links in that text carry two numbers, which
 * LinkClicked, the link hints and PreviewHotLink turn back into a document and a hit. They do so
 * only when the last refresh has finished and no edit is pending, since the list could otherwise
 * belong to an earlier search.
 */
#include "sideboard/find/TFindPanel.h"

#include "document/DocSearchStates.h"
#include "document/TDoc.h"
#include "document/selection/TCompoundFragment.h"
#include "document/view/DocumentViewMarks.h"
#include "editing/TemporaryHighlight.h"
#include "editing/paragraphs/HeadingCollapse.h"
#include "forms/CommandPictureButton.h"
#include "forms/THyperBox.h"
#include "foundation/colors/GuiColorScheme.h"
#include "sideboard/board/ControlBoardPages.h"
#include "sideboard/board/HoverPreviews.h"
#include "sideboard/board/PanelShadeColor.h"
#include "sideboard/board/PanelText.h"
#include "sideboard/find/FindBoxTools.h"
#include "sideboard/find/FindEngine.h"
#include "sideboard/find/FindHitPlace.h"
#include "sideboard/find/FindResultsMarkup.h"
#include "sideboard/find/FindSeries.h"
#include "sideboard/find/SearchClock.h"
#include "sideboard/find/TFindPanelModel.h"
#include "sideboard/find/TFindReplaceModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

// The result box's border, above and below its lines.
constexpr int32_t kResultsFrame = 4;
// The options button's picture: a command that exists only for its picture.
constexpr int32_t kOptionsPicture = 1000000026;

// FillScopes indexes this with the scope value itself, so the order must follow the scope
// constants.
const char *const kScopeCaptions[] = {"Search current document", "Search selected documents",
                                      "Search all documents"};

QComboBox *EditableBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setEditable(true);
    // Enter must not add the typed text to the list, which SetBoxText fills from the search
    // history.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

void SetBoxText(QComboBox &box, const WideString &text, const std::vector<WideString> &history)
{
    const QSignalBlocker block(&box);
    if (box.count() != static_cast<int>(history.size())) {
        box.clear();
        for (const WideString &item : history)
            box.addItem(PanelText(item));
    }
    // Tested after the refill, because clear() also empties the edit line and the text must then
    // be put back. Equal text is left alone: setEditText moves the cursor to the end, which would
    // disturb typing at each refresh.
    if (box.currentText() != PanelText(text))
        box.setEditText(PanelText(text));
}

// Without the block, toggled would report the program's own change as an edit by the user and
// start the pause that holds the results back.
void SetChecked(QCheckBox &box, bool checked)
{
    const QSignalBlocker block(&box);
    box.setChecked(checked);
}

} // namespace

TFindPanel::TFindPanel(QWidget *parent) : QWidget(parent)
{
    // Connect uses the widgets at once, so they must exist before it runs.
    CreateControls();
    Connect();
}

void TFindPanel::CreateControls()
{
    ScopeCmbBx = new QComboBox(this);
    ScopeCmbBx->setObjectName("ScopeCmbBx");
    OptionsBtn = new QToolButton(this);
    // When the picture can't be shown, a gear character stands in for it.
    if (!ShowCommandPicture(*OptionsBtn, kOptionsPicture))
        OptionsBtn->setText(QStringLiteral("\u2699"));
    OptionsBtn->setAutoRaise(true);
    OptionsBtn->setToolTip(QStringLiteral("Search options"));
    FindLbl = new QLabel(QStringLiteral("Find what:"), this);
    FindCmbBx = EditableBox(this);
    FindCmbBx->setObjectName("FindCmbBx");
    MoreLessBtn = new QToolButton(this);
    FindFmtChkBx = new QCheckBox(QStringLiteral("Format"), this);
    ReplaceLbl = new QLabel(QStringLiteral("Replace with:"), this);
    ReplaceCmbBx = EditableBox(this);
    ReplaceCmbBx->setObjectName("ReplaceCmbBx");
    RplcFmtChkBx = new QCheckBox(QStringLiteral("Format"), this);
    ResultsLbl = new QLabel(QStringLiteral("Results:"), this);
    ResultsBox = new THyperBox(this);
    ResultsBox->setObjectName("ResultsBox");
    SelectAllBtn = new QPushButton(QStringLiteral("Select All"), this);
    ReplaceAllBtn = new QPushButton(QStringLiteral("Replace All"), this);

    // Both format bars share this handler. RequestUpdate is tested at call time because it can be
    // assigned after the panel is built.
    const auto formatChanged = [this] {
        GetFindPanelModel().NoteEdit();
        if (RequestUpdate)
            RequestUpdate();
    };
    for (const bool replace : {false, true}) {
        QToolButton *symbol = MakeSpecialSymbolButton(this);
        (replace ? ReplaceSymbolBtn : FindSymbolBtn) = symbol;
        (replace ? ReplaceFormatBar : FindFormatBar) =
            MakeFindFormatBar(this, replace, formatChanged);
    }
    // The size a bar was made with becomes its minimum, so the grid can't squeeze it below that.
    for (QWidget *bar : {FindFormatBar, ReplaceFormatBar})
        bar->setMinimumSize(bar->size());

    auto *grid = new QGridLayout(this);
    grid->addWidget(ScopeCmbBx, 0, 0, 1, 3);
    grid->addWidget(OptionsBtn, 0, 3);
    grid->addWidget(FindLbl, 1, 0, 1, 4);
    grid->addWidget(FindCmbBx, 2, 0, 1, 2);
    grid->addWidget(FindSymbolBtn, 2, 2);
    grid->addWidget(MoreLessBtn, 2, 3);
    grid->addWidget(FindFmtChkBx, 3, 0, 1, 4);
    grid->addWidget(FindFormatBar, 4, 0, 1, 4);
    grid->addWidget(ReplaceLbl, 5, 0, 1, 4);
    grid->addWidget(ReplaceCmbBx, 6, 0, 1, 2);
    grid->addWidget(ReplaceSymbolBtn, 6, 2);
    grid->addWidget(RplcFmtChkBx, 7, 0, 1, 4);
    grid->addWidget(ReplaceFormatBar, 8, 0, 1, 4);
    grid->addWidget(ResultsLbl, 9, 0, 1, 4);
    grid->addWidget(ResultsBox, 10, 0, 1, 4);
    grid->addWidget(SelectAllBtn, 11, 0);
    grid->addWidget(ReplaceAllBtn, 11, 1, 1, 3);
    // The results row takes the spare height. Columns 0 and 1 share the spare width, which leaves
    // the small buttons in columns 2 and 3 at their own size.
    grid->setRowStretch(10, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    ResultsBox->ApplyColorScheme();
    // An editable box takes the focus itself and hands keys to its line edit directly, so
    // both are watched.
    for (QComboBox *box : {FindCmbBx, ReplaceCmbBx}) {
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }
}

void TFindPanel::Connect()
{
    // The handlers below keep this reference; the model is a single static object, so it stays
    // valid while the panel is in use.
    TFindPanelModel &model = GetFindPanelModel();
    const auto changed = [this] {
        if (RequestUpdate)
            RequestUpdate();
    };
    connect(FindCmbBx, &QComboBox::editTextChanged, this,
            [this, &model, changed](const QString &text) {
                // FollowSettings turns events_ off while it writes the boxes, so that text coming
                // from the settings isn't stored as typed.
                if (!events_)
                    return;
                model.FindTextEdited(text.toStdU16String());
                // The model may store something other than what was typed, since it converts typed
                // tabs. The box then takes the stored text, with signals blocked so that this
                // doesn't count as a second edit.
                if (PanelText(SearchSettings().FindText) != text) {
                    const QSignalBlocker block(FindCmbBx);
                    FindCmbBx->setEditText(PanelText(SearchSettings().FindText));
                }
                changed();
            });
    connect(ReplaceCmbBx, &QComboBox::editTextChanged, this,
            [this, &model, changed](const QString &text) {
                if (!events_)
                    return;
                // A converted text isn't put back here; FollowSettings shows it at the next
                // refresh.
                model.ReplaceTextEdited(text.toStdU16String());
                changed();
            });
    connect(FindFmtChkBx, &QCheckBox::toggled, this, [&model, changed](bool on) {
        model.FindFormatChecked(on);
        changed();
    });
    connect(RplcFmtChkBx, &QCheckBox::toggled, this, [&model, changed](bool on) {
        model.ReplaceFormatChecked(on);
        changed();
    });
    // The scope is read from the item's data, not from its row: with no documents selected
    // together the list has two rows, and row 1 is then the scope for all documents. The activated
    // signal comes only from the user, not from FillScopes setting the index.
    connect(ScopeCmbBx, &QComboBox::activated, this, [this, &model, changed](int index) {
        model.ScopeChosen(static_cast<uint8_t>(ScopeCmbBx->itemData(index).toInt()));
        changed();
    });
    connect(MoreLessBtn, &QToolButton::clicked, this, [&model, changed] {
        // The results show replace links only with more options on, so the switch counts as an
        // edit, and the old links stay dead until the list is rebuilt.
        GetFindReplaceModel().SetMoreOptions(!SearchSettings().MoreOptions);
        model.NoteEdit();
        changed();
    });
    for (const bool replace : {false, true}) {
        QToolButton *symbol = replace ? ReplaceSymbolBtn : FindSymbolBtn;
        connect(symbol, &QToolButton::clicked, this, [this, symbol, replace] {
            ShowSpecialSymbolMenu(*symbol, replace ? *ReplaceCmbBx : *FindCmbBx, replace);
        });
    }
    connect(OptionsBtn, &QToolButton::clicked, this, [this] {
        if (OnOptionsMenu)
            OnOptionsMenu(OptionsBtn->mapToGlobal(QPoint(0, OptionsBtn->height())));
    });
    connect(SelectAllBtn, &QPushButton::clicked, this, [this, &model] {
        model.SelectAll();
        if (FocusDocument)
            FocusDocument();
        if (RequestUpdate)
            RequestUpdate();
    });
    connect(ReplaceAllBtn, &QPushButton::clicked, this, [this, &model] {
        if (!SearchUi)
            return;
        int32_t count = 0;
        model.ReplaceAll(SearchUi(), count);
        // Done whether or not the replacing ran to its end, as some documents may have changed by
        // then.
        ClearFindHighlightsInAllDocuments();
        if (FocusDocument)
            FocusDocument();
        if (RequestUpdate)
            RequestUpdate();
    });
    ResultsBox->Pointer.OnLinkClick = [this](const THyperBoxHLink &link, QPoint, bool) {
        LinkClicked(link);
    };
    ResultsBox->Pointer.OnHotLinkChange = [this] { PreviewHotLink(); };
    // Hit links are drawn in the plain text colour, so the context reads as text; the other links
    // keep the colour the box gave them.
    ResultsBox->OnGetLinkColor = [](const THyperBoxHLink &link, uint32_t &color) {
        if (link.Number >= kLinkSelectHit && link.Number < kLinkReplaceHit)
            color = GuiColors().TextColor;
    };
    ResultsBox->OnLinkHint = [this](QString &hint, int32_t number, int32_t second) {
        const TFindPanelModel &panel = GetFindPanelModel();
        if (!panel.RefreshFinished || panel.LastEditTime != 0)
            return;
        // The bases ascend from select to replace to collapsed, and each range stops before the
        // next base. The amount above the base is the document's index, and second is the hit's.
        if (number >= kLinkReplaceHit && number < kLinkSelectCollapsed)
            hint = QStringLiteral("Replace");
        else if (number >= kLinkSelectHit && number < kLinkReplaceHit)
            hint = HitHint(number - kLinkSelectHit, second);
        else if (number == kLinkSelectCollapsed)
            hint = QStringLiteral("Click to select the collapsed parts");
    };
}

// Gives null for an index outside the list of open documents, which can happen when one was closed
// after the links were made, so callers must test the result.
TDoc *TFindPanel::DocumentAt(int32_t index) const
{
    const std::vector<TDoc *> open = FindPanelDocumentsSlot().Get().OpenDocuments();
    return index >= 0 && index < static_cast<int32_t>(open.size()) ? open[size_t(index)] : nullptr;
}

// For a hit, Number is a base plus the document's index and Second is the hit: kLinkReplaceHit + 2
// with Second 5 means replacing the sixth hit of the third open document. The toggle and collapsed
// links have a fixed Number and carry the document's index in Second.
void TFindPanel::LinkClicked(const THyperBoxHLink &link)
{
    TFindPanelModel &model = GetFindPanelModel();
    // While a refresh runs or an edit waits for new results, a click does nothing, as the hit it
    // names may no longer be the one shown.
    if (!model.RefreshFinished || model.LastEditTime != 0)
        return;
    if (link.Number == kLinkToggleDocument) {
        if (TDoc *doc = DocumentAt(link.Second))
            model.ToggleDocumentBlock(*doc);
    } else if (link.Number >= kLinkSelectHit && link.Number < kLinkSelectCollapsed) {
        const bool replace = link.Number >= kLinkReplaceHit;
        TDoc *doc = DocumentAt(link.Number - (replace ? kLinkReplaceHit : kLinkSelectHit));
        if (!doc)
            return;
        // Must come before ActivateDocument: EndPreview looks for the preview in the active
        // document, which may be another one afterwards.
        EndPreview(*doc);
        if (ActivateDocument)
            ActivateDocument(*doc);
        // Replace works on the hit that SelectHit has just selected and recorded. If SelectHit
        // refuses the number, the chain stops there and nothing is replaced.
        if (model.SelectHit(*doc, link.Second) && replace && SearchUi)
            Replace(*doc, SearchUi(), true);
        if (FocusDocument)
            FocusDocument();
    } else if (link.Number == kLinkSelectCollapsed || link.Number == kLinkExpandCollapsed) {
        TDoc *doc = DocumentAt(link.Second);
        if (!doc)
            return;
        EndPreview(*doc);
        if (ActivateDocument)
            ActivateDocument(*doc);
        model.SelectCollapsedParts(*doc, link.Number == kLinkExpandCollapsed);
        if (FocusDocument)
            FocusDocument();
    }
    if (RequestUpdate)
        RequestUpdate();
}

// Falls back to the bare instruction when the document is gone, the hit number is out of range or
// no place is found; otherwise the place comes first, then a blank line.
QString TFindPanel::HitHint(int32_t documentIndex, int32_t hitIndex) const
{
    const QString action = QStringLiteral("Click to select item in the document");
    TDoc *doc = DocumentAt(documentIndex);
    if (!doc)
        return action;
    const TCompoundFragment &hits = *SearchStateOf(*doc).PanelHits;
    if (hitIndex < 0 || hitIndex >= hits.Count())
        return action;
    const WideString place = FindHitPlace(*doc, hits.GetRange(hitIndex)->Start);
    return place.empty() ? action : PanelText(place) + QStringLiteral("\n\n") + action;
}

// A preview in the document clicked keeps its view; one in another document goes back.
void TFindPanel::EndPreview(TDoc &clicked)
{
    TDoc *active = FindPanelDocumentsSlot().Get().ActiveDocument();
    // State 0 is treated as no temporary highlight, so there is nothing to end.
    if (!active || ViewMarksOf(*active).Highlight.State == 0)
        return;
    if (active == &clicked)
        EndHighlight(*active, false);
    else
        EndHighlightRestore(*active);
}

// With hover previews on, the hit under the pointer in the active document shows as its
// temporary highlight; anywhere else a running preview ends.
void TFindPanel::PreviewHotLink()
{
    TDoc *active = FindPanelDocumentsSlot().Get().ActiveDocument();
    if (!active)
        return;
    const TFindPanelModel &model = GetFindPanelModel();
    const int32_t hot = ResultsBox->Pointer.HotLink;
    // hot is an index into Links; a negative value, or one past a list that has become shorter,
    // means no link and leads to the end of the preview below.
    if (HoverPreviewsAllowedNow() && model.RefreshFinished && model.LastEditTime == 0 && hot >= 0 &&
        hot < static_cast<int32_t>(ResultsBox->Links.size())) {
        const THyperBoxHLink &link = ResultsBox->Links[size_t(hot)];
        const bool hit = link.Number >= kLinkSelectHit && link.Number < kLinkSelectCollapsed;
        // The select and replace links of one hit preview the same range, so whichever base
        // applies is taken off to get the document's index.
        const int32_t base = link.Number >= kLinkReplaceHit ? kLinkReplaceHit : kLinkSelectHit;
        const TCompoundFragment &hits = *SearchStateOf(*active).PanelHits;
        // A hit in another document doesn't pass this test, so pointing at it ends a running
        // preview instead of switching documents.
        if (hit && DocumentAt(link.Number - base) == active && link.Second >= 0 &&
            link.Second < hits.Count())
            return ShowHighlight(*active, nullptr, *hits.GetRange(link.Second), false);
        if (link.Number == kLinkSelectCollapsed && DocumentAt(link.Second) == active) {
            const std::unique_ptr<TCompoundFragment> parts = CollapsedPartsFragment(*active);
            // The highlight covers the parts together, with the first as its range. Returning here
            // skips the code below that would end it again.
            if (parts->Count() > 0)
                return ShowHighlight(*active, parts.get(), *parts->GetRange(0), false);
        }
    }
    if (ViewMarksOf(*active).Highlight.State != 0)
        EndHighlightRestore(*active);
}

// Watches the two boxes and their line edits. Escape goes back to the document, Enter in the find
// box finds the next match, and Enter in the replace box only adds its text to the history,
// replacing nothing. Other keys and events take their usual way.
bool TFindPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter)
        return QWidget::eventFilter(watched, event);
    // The boxes' own keys go no further: neither to the window's shortcuts nor, unhandled, up
    // to the main window, whose hot keys would take Enter into the document as a new
    // paragraph.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override tells Qt to deliver the key as an ordinary key press instead of
        // firing a shortcut; that press then comes through this filter and does the work below.
        event->accept();
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (FocusDocument)
            FocusDocument();
        return true;
    }
    if (watched == FindCmbBx || watched == FindCmbBx->lineEdit()) {
        TDoc *doc = FindPanelDocumentsSlot().Get().ActiveDocument();
        if (doc && SearchUi)
            GetFindPanelModel().FindNextForward(*doc, SearchUi());
    } else {
        SeriesState().AddReplaceTextToHistory();
    }
    return true;
}

void TFindPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Makes the next BuildResults skip the pause after an edit, so the list follows the new size
    // without delay.
    sizeChanged_ = true;
    if (RequestUpdate)
        RequestUpdate();
}

void TFindPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (ResultMarksShownChanged)
        ResultMarksShownChanged();
}

void TFindPanel::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (ResultMarksShownChanged)
        ResultMarksShownChanged();
}

void TFindPanel::FocusFindBox()
{
    FindCmbBx->setFocus();
    // With the old text selected, typing replaces it.
    FindCmbBx->lineEdit()->selectAll();
}

void TFindPanel::FillScopes()
{
    TFindPanelModel &model = GetFindPanelModel();
    // Settled first so that Scope is among the choices; otherwise findData below would return -1
    // and the box would show no scope.
    model.SettleScope();
    const std::vector<uint8_t> choices = model.ScopeChoices();
    // The items are compared one by one, and the list is rebuilt only on a difference, so a
    // refresh doesn't empty it while the user has it open.
    bool same = ScopeCmbBx->count() == static_cast<int>(choices.size());
    for (size_t i = 0; same && i < choices.size(); ++i)
        same = ScopeCmbBx->itemData(int(i)).toInt() == choices[i];
    const QSignalBlocker block(ScopeCmbBx);
    if (!same) {
        ScopeCmbBx->clear();
        for (uint8_t scope : choices)
            ScopeCmbBx->addItem(QString::fromUtf8(kScopeCaptions[scope]), scope);
    }
    ScopeCmbBx->setCurrentIndex(ScopeCmbBx->findData(model.Scope));
}

// Copies the settings to the controls without the controls reporting it back as edits. While the
// dialog is showing, which works on the same settings, the input controls are disabled but still
// follow them.
void TFindPanel::FollowSettings()
{
    const TSearchSettings &settings = SearchSettings();
    const bool dialogShowing = FindPanelDocumentsSlot().Get().DialogShowing();
    // Off for both boxes; a report from here would set LastEditTime again at a refresh and keep
    // putting the results off.
    events_ = false;
    SetBoxText(*FindCmbBx, settings.FindText, SeriesState().FindHistory);
    SetBoxText(*ReplaceCmbBx, settings.ReplaceText, SeriesState().ReplaceHistory);
    events_ = true;
    SetChecked(*FindFmtChkBx, settings.FindFormatOn);
    SetChecked(*RplcFmtChkBx, settings.ReplaceFormatOn);
    for (QWidget *control :
         {static_cast<QWidget *>(ScopeCmbBx), static_cast<QWidget *>(FindCmbBx),
          static_cast<QWidget *>(ReplaceCmbBx), static_cast<QWidget *>(FindFmtChkBx),
          static_cast<QWidget *>(RplcFmtChkBx), static_cast<QWidget *>(FindSymbolBtn),
          static_cast<QWidget *>(ReplaceSymbolBtn), FindFormatBar, ReplaceFormatBar})
        control->setEnabled(!dialogShowing);
    // Hiding the extra controls changes no setting, so a format that is on stays on while its
    // check box is hidden.
    const bool more = settings.MoreOptions;
    MoreLessBtn->setText(more ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"));
    MoreLessBtn->setToolTip(more ? QStringLiteral("Less") : QStringLiteral("More"));
    for (QWidget *part :
         {static_cast<QWidget *>(FindFmtChkBx), static_cast<QWidget *>(ReplaceLbl),
          static_cast<QWidget *>(ReplaceCmbBx), static_cast<QWidget *>(ReplaceSymbolBtn),
          static_cast<QWidget *>(RplcFmtChkBx), static_cast<QWidget *>(ReplaceAllBtn)})
        part->setVisible(more);
    // A format bar needs both more options and its own check box.
    FindFormatBar->setVisible(more && settings.FindFormatOn);
    ReplaceFormatBar->setVisible(more && settings.ReplaceFormatOn);
}

void TFindPanel::ShowResults(TDoc &doc)
{
    TFindPanelModel &model = GetFindPanelModel();
    const TGuiColors &colors = GuiColors();
    TFindResultsLook look;
    look.ShadeColor = GetPanelShadeColor();
    look.PanelColor = colors.ToolbarBackground;
    look.SecondaryTextColor = colors.GrayTextColor;
    const TFindResultsView view = model.BuildResults(SearchTick(), sizeChanged_, look);
    // Reset only after BuildResults has seen it, so one resize skips the pause once.
    sizeChanged_ = false;
    SelectAllBtn->setEnabled(view.SelectAllEnabled);
    ReplaceAllBtn->setEnabled(view.ReplaceAllEnabled);
    // During the pause after an edit the old caption and list stay as they are.
    if (!view.Rebuilt)
        return;
    ResultsLbl->setText(view.Caption);
    // While hits are still being gathered only the caption moves on; the list waits for the full
    // result, so it doesn't flicker.
    if (!view.Complete)
        return;
    // The scope is tested first because FollowShownDocument switches the stored scroll position,
    // which matters only when one document's results are shown.
    const bool otherDocument = model.Scope == fsActiveDocument && FollowShownDocument(doc);
    // Results of the active document scroll with that document's own position; the wider scopes
    // share one.
    int32_t *top = model.Scope == fsActiveDocument ? &documentTop_ : &ownTop_;
    // Whole lines that fit inside the border: a height of 204 and lines of 20 give (204 - 4) / 20
    // = 10. The inner max prevents a division by zero, and the outer one keeps at least one line
    // in a tiny box.
    const int32_t rows = std::max(1, (ResultsBox->height() - kResultsFrame) /
                                         std::max(1, ResultsBox->GetLineHeight()));
    // Refreshes that change nothing stop here, before the costly layout. A change of document goes
    // on even with equal text, since the first line differs.
    if (!otherDocument && ResultsBox->Text == view.Text && ResultsBox->TopLineRef == top &&
        ResultsBox->VisibleLines == rows)
        return;
    ResultsBox->VisibleLines = rows;
    ResultsBox->Text = view.Text;
    ResultsBox->LayoutText(0, top);
    ResultsBox->update();
}

bool TFindPanel::FollowShownDocument(TDoc &doc)
{
    // The serial number is compared along with the address because a new document can be allocated
    // where a closed one was.
    if (shownDocument_ == &doc && shownSerial_ == doc.SerialNumber())
        return false;
    // The document shown before keeps where its results were scrolled, unless it is closed.
    for (TDoc *open : FindPanelDocumentsSlot().Get().OpenDocuments())
        if (open == shownDocument_ && open->SerialNumber() == shownSerial_)
            SearchStateOf(*open).ResultsTop = documentTop_;
    shownDocument_ = &doc;
    shownSerial_ = doc.SerialNumber();
    // Loaded after the old document's position was saved above, as both use documentTop_.
    documentTop_ = SearchStateOf(doc).ResultsTop;
    return true;
}

// The order matters: the scope is settled and the controls filled first, then hits of an outdated
// search are dropped, and only then are results built. RefreshFinished is false meanwhile, so a
// link clicked or pointed at during the rebuild has no effect.
void TFindPanel::Refresh(TDoc &doc)
{
    TFindPanelModel &model = GetFindPanelModel();
    model.RefreshFinished = false;
    FillScopes();
    FollowSettings();
    model.FollowSearchChanges();
    ShowResults(doc);
    model.RefreshFinished = true;
}

void RefreshFindPage(TFindPanel &page, TDoc &doc)
{
    // While a temporary highlight is up the page stays as it is; new results could move the link
    // that caused the preview from under the pointer.
    if (ViewMarksOf(doc).Highlight.State != 0)
        return;
    page.Refresh(doc);
}

// The cast relies on the cbFindReplace page being a TFindPanel; a null page stays null.
TFindPanel *FindPanel()
{
    return static_cast<TFindPanel *>(ControlBoardPageInstance(cbFindReplace).data());
}
