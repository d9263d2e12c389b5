#pragma once
// What the Sections page does, without its window: the report of the chosen section,
// the hint of each link, and the links that switch section-wide options (each one
// "format sections" operation), the note separators, the groups and the chosen section.
#include "sideboard/reveal/SectionReport.h"

#include <QString>

#include "foundation/HandleTable.h"

#include <functional>

class TDoc;
struct TPageSetup;

// The pages of the Page Settings dialog the paper and margins links open.
constexpr int32_t kSectionMarginsTab = 0;
constexpr int32_t kSectionPaperTab = 1;

// General "CBCats": the byte of the section report's expanded groups.
constexpr size_t kSectionGroupsByte = 0;
constexpr uint8_t kAllSectionGroups = 0x7F;

class TSectionPanelModel
{
public:
    std::function<void(int32_t command)> ExecuteCommand;
    // A Yes/No question to the user; none: the answer is No.
    std::function<bool(const QString &question)> Ask;
    // The Page Settings dialog on one section's copy, opened on its paper or margins
    // page; the Line Numbers dialog on the copy; the break-type menu at the pointer for
    // the selected section break. True on OK.
    std::function<bool(TPageSetup &setup, int32_t page)> EditPageSetup;
    std::function<bool(TPageSetup &setup)> EditLineNumbers;
    std::function<void()> ShowBreakMenu;
    // Header and footer texts: the editing in progress ends, editing starts on a page that
    // shows the text, a message is shown.
    std::function<void()> EndHeaderFooterEditing;
    std::function<void(ObjectHandle field, int32_t page)> EditHeaderFooterOn;
    std::function<void(const QString &message)> Inform;

    static TSectionReportSettings CurrentSettings();
    // With, in print layout, the check of which headers and footers the pages use.
    static TSectionReportSettings CurrentSettings(TDoc &doc);
    static QString Hint(int32_t number);
    // Runs the link on the section; true when the page must show another section, which
    // then is in chosen.
    bool Click(TDoc &doc, int32_t section, int32_t number, int32_t &chosen) const;
    static void ExpandAll();
    // Creating a first-page or even-page header or footer needs its switch on: asks to
    // turn it on; false when the user declined and nothing changed.
    bool EnsureKindSwitchedOn(TDoc &doc, int32_t section, int32_t kind) const;
    static void CollapseAll();
    // The section's own header or footer of the kind: edited on the first page showing it
    // (the one being edited stops being edited instead); one no page shows is offered in
    // the preview window when it holds text (SectionHeaderFooterView.cpp).
    void ViewHeaderFooter(TDoc &doc, int32_t section, int32_t kind) const;
    // Create (empty or own copy), view or delete one of the section's six texts.
    void HeaderFooterAction(TDoc &doc, int32_t section, int32_t kind, int32_t action) const;
};
