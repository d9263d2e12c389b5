#pragma once
// The Columns dialog's rules without its window: the edited section format, how each
// control's change alters it, and what the controls show, enable and hide. The view
// (TColumnEditForm) turns control events into these calls and shows ColumnControls.
#include "document/TDoc.h"
#include "docwindow/dialogs/ColumnPresets.h"

#include <array>
#include <cstdint>
#include <vector>

constexpr int kColumnRows = 3;
// A check box's grey state: the affected sections differ.
constexpr int kCheckGrey = 2;

struct ColumnRowControls
{
    bool Shown = false;
    int32_t Column = 0; // the column number shown, from 1
    bool WidthEnabled = false;
    int32_t Width = 0;
    bool SpacingShown = false;
    bool SpacingEnabled = false;
    int32_t Spacing = 0;
};

struct ColumnControls
{
    bool CountKnown = false;
    int32_t Count = 0;
    int LineBetween = 0; // 0, 1 or kCheckGrey
    bool LineBetweenShown = false;
    bool WidthAreaShown = false; // headings and rows
    bool ScrollShown = false;
    bool ScrollEnabled = false;
    int32_t ScrollRange = 0;
    int32_t ScrollPosition = 0;
    std::array<ColumnRowControls, kColumnRows> Rows{};
    int EqualWidth = 0;
    bool EqualWidthShown = false;
    std::array<bool, kColumnPresetCount> PresetFramed{};
};

class ColumnEditModel
{
public:
    // format: the selection's sections merged (differing values unset); setup: the
    // caret's page setup, whose text width bounds every value.
    void Init(const TSectionFormat &format, const TPageSetup &setup);

    // Control changes (ControlChange): each changes EditFormat and the first row shown.
    void PresetChosen(int preset);
    void CountTyped(int32_t count);
    void LineBetweenSet(bool on);
    void WidthTyped(int row, int32_t width);
    void SpacingTyped(int row, int32_t spacing);
    void EqualWidthSet(bool on);
    void Scrolled(int32_t position);

    ColumnControls Controls() const;
    // The format OK applies: first byte 255, unequal widths fitted to the text width.
    TSectionFormat Result() const;

    TSectionFormat EditFormat{};
    TPageSetup PageSetup{};
    int32_t FirstRow = 0;

private:
    bool Equal() const { return EditFormat.EqualWidths != 0; }
    void KeepFirstRowInRange();
};

// OK closes the dialog only when the count and every shown width and spacing edit (but
// the last column's spacing) hold valid values.
bool ColumnEditsValid(const ColumnControls &controls, bool countValid,
                      const std::array<bool, kColumnRows> &widthValid,
                      const std::array<bool, kColumnRows> &spacingValid);

// What OK does to the document: print layout, then the format applied where chosen.
void ApplyColumnsDialog(TDoc &doc, const TSectionFormat &format, TApplyTo applyTo);
