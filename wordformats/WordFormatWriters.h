#pragma once
// The writers of the word-processing formats above the saving driver, registered at
// start-up and by the developers' tool.
void RegisterWordFormatWriters();
void UnregisterWordFormatWriters();
