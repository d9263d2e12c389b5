/*
 * Shows the formatting report of a document and turns clicks, hovering and menu choices in it into
 * calls of the model. Refresh records the document, brings the scope list and captions up to date,
 * has the model build the report and lays it out if its text changed. The handlers work on that
 * recorded document and do nothing before the first Refresh. Actions end by asking the program for
 * an update, which is how their result comes back to the page.
 */
#include "dialogs/board/TRevealPanel.h"

#include "dialogs/board/ReportBoxPage.h"

#include "document/TDoc.h"
#include "forms/HyperBoxMarkup.h"
#include "forms/THyperBox.h"
#include "foundation/UIFontScale.h"
#include "sideboard/board/BoardMemories.h"
#include "sideboard/board/HoverPreviews.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>

namespace {

constexpr int32_t kMargin = 2;
constexpr int32_t kGap = 4;

// The hidden text of a link: the key of the fragment list it opens or closes.
QString HiddenKey(const QString &text, const THyperBoxHLink &link)
{
    // The key stands between two kHidden marks, the first of which must lie inside the link. With
    // marks at 12 and 17 the key is the four characters from 13 to 16; a missing mark gives an
    // empty string.
    const qsizetype start = text.indexOf(QChar(hyper::kHidden), link.StartIndex);
    if (start < 0 || start >= link.EndIndex)
        return {};
    const qsizetype end = text.indexOf(QChar(hyper::kHidden), start + 1);
    return end < 0 ? QString() : text.mid(start + 1, end - start - 1);
}

} // namespace

TRevealPanel::TRevealPanel(QWidget *parent)
    : QWidget(parent), CaptionLbl(new QLabel(QStringLiteral("Reveal formatting"), this)),
      ScopeCmbBx(new QComboBox(this)),
      CompareLbl(new QLabel(QStringLiteral("Comparing formatting:"), this)),
      ReportBox(new THyperBox(this))
{
    QFont bold = CompareLbl->font();
    bold.setBold(true);
    CompareLbl->setFont(bold);
    CompareLbl->hide();
    ReportBox->ApplyColorScheme();
    // activated is sent only for a choice made by the user, so setCurrentIndex in Refresh does not
    // come back here and request another update.
    connect(ScopeCmbBx, &QComboBox::activated, this, [this](int line) {
        TRevealPanelModel::ChooseScope(line);
        if (RequestUpdate)
            RequestUpdate();
    });
    ReportBox->Pointer.OnLinkClick = [this](const THyperBoxHLink &link, QPoint, bool) {
        LinkClicked(link);
    };
    ReportBox->Pointer.OnHotLinkChange = [this] { HotLinkChanged(); };
    ReportBox->OnLinkHint = [this](QString &hint, int32_t number, int32_t second) {
        hint = Model.Hint(number, second);
    };
}

void TRevealPanel::Refresh(TDoc &doc)
{
    // Returns before doc_ is set: during a hover preview the page keeps both its report and its
    // document.
    if (HoverPreviewActive(doc))
        return;
    doc_ = &doc;
    const QStringList lines = TRevealPanelModel::ScopeLines(doc);
    QStringList shown;
    for (int i = 0; i < ScopeCmbBx->count(); ++i)
        shown << ScopeCmbBx->itemText(i);
    // Refilled only when the lines differ, since clearing the list also drops its current line;
    // the index is therefore set after this.
    if (shown != lines) {
        ScopeCmbBx->clear();
        ScopeCmbBx->addItems(lines);
    }
    if (ScopeCmbBx->currentIndex() != TRevealPanelModel::ScopeLine())
        ScopeCmbBx->setCurrentIndex(TRevealPanelModel::ScopeLine());
    const bool comparing = BoardMemoriesOf(doc).compareState != csNone;
    ScopeCmbBx->setVisible(!comparing);
    CaptionLbl->setVisible(!comparing);
    CompareLbl->setVisible(comparing);
    Model.Build(doc);
    const QString &text = Model.Report().Text;
    // The same text needs no new layout, and a box without width cannot be laid out yet;
    // ArrangeControls does the layout once there is a size.
    if (ReportBox->width() <= 0 || ReportBox->Text == text)
        return;
    ReportBox->Text = text;
    LayOutReport();
}

// The box shows whole lines; the document keeps where its report was scrolled to.
void TRevealPanel::LayOutReport()
{
    if (doc_ != nullptr)
        LayOutReportBox(*ReportBox, &BoardMemoriesOf(*doc_).revealScroll);
}

void TRevealPanel::LinkClicked(const THyperBoxHLink &link)
{
    if (doc_ == nullptr)
        return;
    // Ctrl counts for this one click: the flag is set just for Model.Click and cleared right
    // after.
    Model.LockOnSelect = (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
    const QString message =
        Model.Click(*doc_, link.Number, link.Second, HiddenKey(ReportBox->Text, link));
    Model.LockOnSelect = false;
    if (!message.isEmpty() && ShowMessage)
        ShowMessage(message);
    AfterAction();
}

void TRevealPanel::HotLinkChanged()
{
    if (doc_ == nullptr)
        return;
    const int32_t hot = ReportBox->Pointer.HotLink;
    if (hot < 0 || !HoverPreviewsAllowedNow()) {
        // Link -1 ends the preview, both when the pointer leaves a link and when previews are not
        // allowed now.
        Model.Hover(*doc_, -1, 0);
        return;
    }
    const THyperBoxHLink &link = ReportBox->Links[size_t(hot)];
    Model.Hover(*doc_, link.Number, link.Second);
}

void TRevealPanel::AfterAction()
{
    if (RequestUpdate)
        RequestUpdate();
    // The focus goes back to the document last, after the update has been requested.
    if (FocusDocument)
        FocusDocument();
}

void TRevealPanel::ArrangeControls()
{
    const int32_t margin = ScaleByUIFont(kMargin);
    const int32_t rowHeight = ScopeCmbBx->sizeHint().height();
    const int32_t labelWidth = CaptionLbl->sizeHint().width();
    CaptionLbl->setGeometry(margin, margin, labelWidth, rowHeight);
    ScopeCmbBx->setGeometry(margin + labelWidth + ScaleByUIFont(kGap), margin,
                            std::max(0, width() - labelWidth - 2 * margin - ScaleByUIFont(kGap)),
                            rowHeight);
    // The comparison caption takes the same row as the scope list, so the report stays in place
    // when Refresh switches between them.
    CompareLbl->setGeometry(margin, margin, std::max(0, width() - 2 * margin), rowHeight);
    const int32_t top = 2 * margin + rowHeight;
    const int32_t lineHeight = std::max(1, ReportBox->GetLineHeight());
    // Rounded down to whole lines but never below one: with 270 pixels free and lines of 16, the
    // box is 256 high. The lower limit of 1 on lineHeight prevents a division by zero.
    const int32_t height =
        std::max(lineHeight, (this->height() - top - margin) / lineHeight * lineHeight);
    ReportBox->setGeometry(0, top, width(), height);
    LayOutReport();
}

void TRevealPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ArrangeControls();
}

void TRevealPanel::contextMenuEvent(QContextMenuEvent *event)
{
    ShowReportBoxMenu(
        this, event->globalPos(),
        [this] {
            // Expanding changes only the model's state; the update requested by AfterAction
            // rebuilds the report from it.
            TRevealPanelModel::ExpandAll();
            AfterAction();
        },
        [this] {
            TRevealPanelModel::CollapseAll();
            AfterAction();
        });
}
