#pragma once
// The rules of the Line Numbers dialog without its window: the line-numbering block of a
// page setup (step, distance from the text, start number, restart mode), where step 0 is
// off and an unset step means the chosen sections differ.
#include "document/TPageSetup.h"

#include <cstdint>

constexpr int32_t kMaxLineNumberStart = 32767;
constexpr int32_t kMaxLineNumberStep = 100;
constexpr int32_t kLineNumberingGrey = 2; // the check box's mixed state

struct TLineNumbering
{
    int32_t Step = 0;     // 0 off
    int32_t Distance = 0; // twips; 0 "Auto"
    int32_t Start = 1;
    int32_t Restart = lrEachPage;
};

class LineNumbersModel
{
public:
    void Init(const TPageSetup &setup);
    void CopyTo(TPageSetup &setup) const;

    // 0 off, 1 on, kLineNumberingGrey when the sections differ.
    int EnableState() const;
    // On sets step 1, off step 0, grey unsets it.
    void EnableSet(int state);
    // The edits and restart buttons: while numbering is on or mixed.
    bool EditsEnabled() const { return Numbering.Step != 0; }
    // The step the "Count by" edit shows: at least 1; unset stays blank.
    int32_t StepShown() const;

    TLineNumbering Numbering;
};

// OK: with numbering on or mixed, each of the three edits must be blank or valid.
bool LineNumberEditsAccepted(const LineNumbersModel &model, bool stepValid, bool startValid,
                             bool distanceValid);
