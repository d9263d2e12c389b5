#pragma once
// Where the Manual Hyphenation dialog opens: the first time in a run centred over the main
// window and raised by 15 percent of its client height, so that the word under question
// stays visible; afterwards with its left and bottom edges where the user last left it.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// mainClient: the main window's client area on the screen; frame: the dialog's size with
// its frame; lastBottomLeft: its bottom-left corner when it last closed.
QPoint ManualHyphenationTopLeft(const QRect &mainClient, const QSize &frame,
                                const std::optional<QPoint> &lastBottomLeft);
