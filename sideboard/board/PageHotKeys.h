#pragma once
// Program hot keys on a board page: the page and the controls it owns (combo boxes
// excepted, whose keys are their own) pass key presses other than Enter and Delete to
// the hot key manager.
#include <QKeyEvent>
#include <QWidget>

#include <functional>

void EnablePageHotKeys(QWidget &page, const std::function<bool(QKeyEvent &)> &hotKey);
