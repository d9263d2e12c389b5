#pragma once
// Where the word-completion pop-up opens: below the caret line with its text under the
// start of the typed text, within the work area; above the line, its rows in reverse
// order, when it does not fit below.
#include <QRect>

#include <optional>

struct CompletionPopupPlace
{
    QRect Frame;
    bool Above = false; // the rows run upwards, the best one next to the caret
};

// textLeft: the screen x of the typed text's start; keptLeft: the pop-up's left while it
// is already shown at the same height (it stays there when that is further left).
CompletionPopupPlace PlaceCompletionPopup(int textLeft, int lineTop, int lineBottom, QSize size,
                                          const QRect &workArea, std::optional<int> keptLeft = {});

// The top-left corner of the pop-up's companion button window: at the pop-up's upper right
// corner, or left of it when it would leave the work area there.
QPoint PlaceCompletionCompanion(const QRect &popup, QSize size, const QRect &workArea);
