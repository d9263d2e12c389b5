#pragma once
// The executors of the view band (6000-8999) and of the view commands with a data value
// (206000-208999) for the commands the program has so far: the view modes, the view
// flags, the status bar, full screen, the zoom presets, the zoom-factor steps of the wheel
// and the toolbar, and the zoom step around a point.
#include "app/core/CommandIds.h"
#include "app/shell/statusbar/ZoomCommand.h"

class TCommandManager;

// False for an id it does not run.
bool ExecuteViewCommand(TCommandId id);
void ExecuteViewDataCommand(TCommandId id, void *data);
// Whether the executor runs the id; the rest of the band answers "not available".
bool ViewCommandCarried(TCommandId id);
// The checked state of the view commands: the view mode of the target document and
// whether the status bar shows.
int ViewCommandState(TCommandId id);

// A zoom value from 0x10000 on selects a page arrangement (value / 0x10000, as TZoomMode);
// below it is a percentage.
constexpr int32_t kZoomFitUnit = 0x10000;
// The value a zoom preset (6170-6174) passes to the zoom command, and its record.
int32_t ZoomPresetValue(TCommandId id);
TZoomRecord ZoomRecordOfValue(int32_t value);

// Whole pages are printed and edited: white space hidden between pages shows again, as
// command 8110 would show it.
void ShowHiddenWhiteSpace();

// Connects both executors to the manager.
void InstallViewCommands(TCommandManager &manager);
