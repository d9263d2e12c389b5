#pragma once
// Floating tool windows first open centred across the main window, low on it: their bottom
// edge raised from the main window's bottom by a number of status-bar heights, so that
// several such windows can stand one above the other without covering the status bar.
#include "forms/TFloatingNonModalForm.h"

class MainWindowBottomPlacer : public FloatingFormPlacer
{
public:
    MainWindowBottomPlacer(const QWidget &mainWindow, const QWidget &statusBar)
        : mainWindow_(mainWindow), statusBar_(statusBar)
    {
    }
    void PlaceAtBottom(QWidget &form, int32_t n) override;

private:
    const QWidget &mainWindow_;
    const QWidget &statusBar_;
};
