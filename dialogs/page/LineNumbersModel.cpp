/*
 * Moves the four line-numbering values between a page setup and the model, and reduces the step to
 * the three states of a check box. The step alone carries on, off and mixed, so switching the box
 * leaves distance, start and restart as they were.
 */
#include "dialogs/page/LineNumbersModel.h"

#include <algorithm>

void LineNumbersModel::Init(const TPageSetup &setup)
{
    Numbering = {setup.LineNumberStep, setup.LineNumberDistance, setup.LineNumberStart,
                 setup.LineNumberRestart};
}

void LineNumbersModel::CopyTo(TPageSetup &setup) const
{
    setup.LineNumberStep = Numbering.Step;
    setup.LineNumberDistance = Numbering.Distance;
    setup.LineNumberStart = Numbering.Start;
    setup.LineNumberRestart = Numbering.Restart;
}

int LineNumbersModel::EnableState() const
{
    if (Numbering.Step == kUnsetPageSetupValue)
        return kLineNumberingGrey;
    return Numbering.Step != 0 ? 1 : 0;
}

void LineNumbersModel::EnableSet(int state)
{
    // Turning numbering on writes 1 whatever the step was before: a step of 5 switched off and on
    // again comes back as 1.
    Numbering.Step = state == kLineNumberingGrey ? kUnsetPageSetupValue : state ? 1 : 0;
}

int32_t LineNumbersModel::StepShown() const
{
    return Numbering.Step == kUnsetPageSetupValue ? Numbering.Step : std::max(Numbering.Step, 1);
}

bool LineNumberEditsAccepted(const LineNumbersModel &model, bool stepValid, bool startValid,
                             bool distanceValid)
{
    return !model.EditsEnabled() || (stepValid && startValid && distanceValid);
}
