#pragma once
#include <QString>

#include <vector>

// The clipboard history as the program runs it: the idle step that captures the clipboard
// after it changed, the history's size from the options, and pasting one of its items.

// The items the history keeps: General/Histories while the Edit option keeps a history,
// else 0.
int ClipboardHistoryMaximum();
// The idle step: when the clipboard changed and the user paused, capture it and add it
// to the history.
void CollectClipboard();
// Applies changed options to the history at once.
void ApplyClipboardHistoryOptions();
// Pastes history item index into the active document with the Paste command.
void PasteClipboardHistoryItem(int index);
// The history items' captions, newest first.
std::vector<QString> ClipboardHistoryCaptions();
