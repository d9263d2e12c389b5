#pragma once
// The Table Of Contents dialog (title, page numbers, right alignment, tab leader, the
// template whose TOC styles give the formats, a live preview) and its Entries dialog
// (outline levels or custom styles with levels, and a bookmarked fragment). The rules
// live in TocDialogModel; these views show them.
#include "dialogs/insert/TocDialogModel.h"
#include "forms/TFormEx.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTableWidget;
class TDoc;
class TemplateSources;

class TTOCForm : public TFormEx
{
public:
    TTOCForm(TDoc &doc, TemplateSources &sources, const TTOC_Options &options,
             QWidget *owner = nullptr);

    const TTOC_Options &Options() const { return options_; }

    QCheckBox *ShowTitleChkBx, *PageNumbersChkBx, *RightAlignChkBx;
    QLineEdit *TitleEdt;
    QComboBox *LeaderBox, *FormatsBox;
    QPushButton *EntriesBtn;
    QLabel *PreviewImg;

private:
    void ReadControls();
    void UpdateControls();
    void TemplateChosen(int index);
    void UpdatePreview();

    TDoc &doc_;
    TemplateSources &sources_;
    TTOC_Options options_;
    std::vector<WideString> templates_; // the names behind the list's entries after the first
    bool leaderDefined_ = true;
    bool updating_ = false;
};

class TTOCEntryForm : public TFormEx
{
public:
    TTOCEntryForm(TDoc &doc, const TTOC_Options &options, QWidget *owner = nullptr);

    QRadioButton *OutlineBtn, *CustomBtn;
    QSpinBox *LevelsEdt;
    QCheckBox *DirectChkBx;
    QTableWidget *StyleGrid;
    QComboBox *BookmarkBox;

    // The checks; on success the entry part of options is rewritten.
    bool OKClick(TTOC_Options &options);

private:
    TDoc &doc_;
    std::vector<WideString> names_; // the grid's style names, in the style list's order
};

// On OK the options hold the choices; the program's settings are the caller's.
bool ShowTocDialog(TDoc &doc, TemplateSources &sources, TTOC_Options &options);
bool ShowTocEntriesDialog(TDoc &doc, TTOC_Options &options);
