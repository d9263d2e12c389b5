/*
 * Holds what the bar shows as a mode, a text and a meter position, and reports whether a change is
 * visible so that the caller repaints only then. Beginning and ending a meter switch the mode
 * themselves; parking copies the meter aside and leaves it showing.
 */
#include "app/shell/statusbar/StatusMessages.h"

#include "platform/MulDiv.h"

#include <algorithm>

int32_t TStatusMessages::FilledCells() const
{
    if (maximum_ <= 0)
        return 0;
    // Position 50 of 200 fills 5 of the 20 cells.
    return std::min(platform::MulDiv(position_, kProgressCells, maximum_), kProgressCells);
}

bool TStatusMessages::SetMessage(TStatusMessageMode mode, const WideString &text)
{
    if (mode == mode_ && text == text_)
        return false;
    mode_ = mode;
    text_ = text;
    return true;
}

void TStatusMessages::BeginProgress(int32_t maximum, const WideString &caption)
{
    maximum_ = std::max(maximum, 0);
    position_ = 0;
    mode_ = smProgress;
    text_ = caption;
}

bool TStatusMessages::SetProgressPosition(int32_t position)
{
    const int32_t before = FilledCells();
    position_ = std::clamp(position, 0, maximum_);
    return FilledCells() != before;
}

void TStatusMessages::EndProgress()
{
    mode_ = smPanels;
    text_.clear();
}

void TStatusMessages::SuspendProgress()
{
    if (mode_ != smProgress)
        return;
    parked_ = {true, maximum_, position_, text_};
}

void TStatusMessages::ResumeProgress()
{
    if (!parked_.active)
        return;
    maximum_ = parked_.maximum;
    position_ = parked_.position;
    text_ = parked_.caption;
    mode_ = smProgress;
    // Clearing the parked copy makes a second resume do nothing.
    parked_ = {};
}

void TStatusMessages::SaveStatusMessage()
{
    if (saveDepth_++ == 0) {
        savedMode_ = mode_;
        savedText_ = text_;
    }
}

bool TStatusMessages::RestoreStatusMessage()
{
    // After two saves the first restore only lowers the depth to 1; the second brings the message
    // back.
    if (saveDepth_ <= 0 || --saveDepth_ > 0)
        return false;
    return SetMessage(savedMode_, savedText_);
}
