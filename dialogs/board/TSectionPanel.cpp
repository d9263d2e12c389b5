/*
 * Lists a document's sections above a report on the current one, and carries out the report's
 * links through the model. Refresh records the document, chooses the current section, syncs the
 * list and rebuilds the report. Choosing a section only stores it in the document's board memory
 * and requests an update; the next Refresh then reads it back and moves the selection. The model
 * reaches dialogs and header or footer editing through callbacks set in the constructor.
 */
#include "dialogs/board/TSectionPanel.h"

#include "dialogs/board/ReportBoxPage.h"
#include "dialogs/page/TLineNumForm.h"
#include "dialogs/page/TPageFormatForm.h"

#include "document/TDoc.h"
#include "editing/sections/HeaderFooterEditing.h"
#include "forms/THyperBox.h"
#include "foundation/UIFontScale.h"
#include "sideboard/board/BoardMemories.h"
#include "sideboard/board/SectionsPageChoice.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>

#include <algorithm>

namespace {

constexpr int32_t kMargin = 2;
constexpr int32_t kMostListHeight = 100;
constexpr int32_t kListShare = 40; // percent of the page's height

} // namespace

TSectionPanel::TSectionPanel(QWidget *parent)
    : QWidget(parent), SectionsLbl(new QLabel(QStringLiteral("Sections:"), this)),
      SectionLstBx(new QListWidget(this)),
      PropertiesLbl(new QLabel(QStringLiteral("Section properties:"), this)),
      ReportBox(new THyperBox(this))
{
    ReportBox->ApplyColorScheme();
    Model.EditPageSetup = [this](TPageSetup &setup, int32_t page) {
        if (doc_ == nullptr)
            return false;
        // The dialog opens with its scope on this section. The former mode is put back whether or
        // not the user accepts, so the choice does not carry over to other uses of the dialog.
        const TPageSettingsScopeMode old = SetPageSettingsScopeMode(psmThisSection);
        SetPageSettingsTab(page);
        int32_t scope = 0;
        const bool ok = ShowPageSettingsDialog(*doc_, setup, scope);
        SetPageSettingsScopeMode(old);
        return ok;
    };
    Model.EditLineNumbers = [](TPageSetup &setup) { return ShowLineNumbersDialog(setup); };
    Model.EndHeaderFooterEditing = [this] {
        // No field handle means that no header or footer is to be edited any more.
        if (doc_ != nullptr)
            EditHeaderFooter(*doc_, kNoHandle, 0, nullptr);
    };
    Model.EditHeaderFooterOn = [this](ObjectHandle field, int32_t page) {
        if (doc_ == nullptr)
            return;
        EditHeaderFooter(*doc_, field, page, nullptr);
        // Only a document with a window can be activated.
        if (doc_->Window())
            doc_->ActivateWindow();
    };
    connect(SectionLstBx, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row equal to current_ is already shown, and -1 means no row, as when the list is
        // cleared; neither is a choice by the user.
        if (doc_ != nullptr && row >= 0 && row != current_)
            ChooseSection(row);
    });
    ReportBox->Pointer.OnLinkClick = [this](const THyperBoxHLink &link, QPoint, bool) {
        LinkClicked(link);
    };
    ReportBox->OnLinkHint = [](QString &hint, int32_t number, int32_t) {
        hint = TSectionPanelModel::Hint(number);
    };
}

void TSectionPanel::Refresh(TDoc &doc)
{
    // During a hover preview the list, the report and doc_ all stay as they were.
    if (HoverPreviewActive(doc))
        return;
    doc_ = &doc;
    TBoardMemories &memory = BoardMemoriesOf(doc);
    // The number of rows that fit, at least one: a height of 96 with rows of 17 gives 5.
    // sizeHintForRow returns -1 for an empty list, so the inner max() keeps the divisor positive.
    const int32_t rows =
        std::max(1, SectionLstBx->height() / std::max(1, SectionLstBx->sizeHintForRow(0)));
    const TSectionsPageChoice choice = ChooseSectionsPageItems(doc, memory.sectionTop, rows);
    // A line's text depends only on its index, so an unchanged count means unchanged lines and no
    // refill is needed.
    bool changed = SectionLstBx->count() != int32_t(choice.sections.size());
    if (changed) {
        // Filling the list changes its current row; unblocked, that signal would reach
        // ChooseSection and overwrite the remembered section.
        SectionLstBx->blockSignals(true);
        SectionLstBx->clear();
        for (size_t i = 0; i < choice.sections.size(); ++i)
            SectionLstBx->addItem(QString::fromStdU16String(SectionLineText(int32_t(i))));
        SectionLstBx->blockSignals(false);
    }
    current_ = choice.current;
    if (SectionLstBx->currentRow() != current_) {
        // Blocked for the same reason: this selection follows the document and is not a choice by
        // the user.
        SectionLstBx->blockSignals(true);
        SectionLstBx->setCurrentRow(current_);
        SectionLstBx->blockSignals(false);
    }
    memory.sectionTop = choice.top;
    const QString text =
        current_ < 0 ? QStringLiteral("<No section selected>")
                     : BuildSectionReport(doc, current_, TSectionPanelModel::CurrentSettings(doc));
    // Equal text keeps the present layout and scroll position; a box without width waits for
    // ArrangeControls.
    if (ReportBox->width() <= 0 || ReportBox->Text == text)
        return;
    ReportBox->Text = text;
    LayOutReport();
}

void TSectionPanel::LayOutReport()
{
    if (doc_ != nullptr)
        LayOutReportBox(*ReportBox, &BoardMemoriesOf(*doc_).sectionReportScroll);
}

void TSectionPanel::ChooseSection(int32_t index)
{
    // Expects doc_ to be set, which both callers check. The index may come from a list row or a
    // link, so it is held against the present sections.
    if (index < 0 || index >= int32_t(doc_->Sections().size()))
        return;
    // Remembers the entry from Sections() instead of its row number.
    BoardMemoriesOf(*doc_).section = doc_->Sections()[size_t(index)];
    AfterAction();
}

void TSectionPanel::LinkClicked(const THyperBoxHLink &link)
{
    if (doc_ == nullptr)
        return;
    int32_t chosen = -1;
    // Click returns true when the link picks a section, with its index in chosen. ChooseSection
    // requests the update itself, so AfterAction is called here only for the other links.
    if (Model.Click(*doc_, current_, link.Number, chosen))
        ChooseSection(chosen);
    else
        AfterAction();
}

void TSectionPanel::AfterAction()
{
    if (RequestUpdate)
        RequestUpdate();
}

void TSectionPanel::ArrangeControls()
{
    const int32_t margin = ScaleByUIFont(kMargin);
    const int32_t labelHeight = SectionsLbl->sizeHint().height();
    SectionsLbl->setGeometry(margin, margin, width() - 2 * margin, labelHeight);
    // At a scale of 1, a page 200 high gives the list 80, while one 400 high would give 160 and is
    // held to 100.
    const int32_t listHeight =
        std::min(ScaleByUIFont(kMostListHeight), height() * kListShare / 100);
    SectionLstBx->setGeometry(margin, margin + labelHeight, width() - 2 * margin, listHeight);
    const int32_t propertiesTop = margin + labelHeight + listHeight + margin;
    PropertiesLbl->setGeometry(margin, propertiesTop, width() - 2 * margin, labelHeight);
    const int32_t top = propertiesTop + labelHeight;
    const int32_t lineHeight = std::max(1, ReportBox->GetLineHeight());
    // Whole lines only, so no line is cut at the bottom; a page too low for that still gets one
    // line.
    const int32_t boxHeight =
        std::max(lineHeight, (height() - top - margin) / lineHeight * lineHeight);
    ReportBox->setGeometry(0, top, width(), boxHeight);
    LayOutReport();
}

void TSectionPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The report is laid out again as part of this, since its box has a new width.
    ArrangeControls();
}

void TSectionPanel::contextMenuEvent(QContextMenuEvent *event)
{
    ShowReportBoxMenu(
        this, event->globalPos(),
        [this] {
            // The model's expand and collapse calls take no document; the update that follows
            // shows their effect.
            TSectionPanelModel::ExpandAll();
            AfterAction();
        },
        [this] {
            TSectionPanelModel::CollapseAll();
            AfterAction();
        });
}
