#pragma once
// The readers of the word-processor formats that live above the loading driver, put into
// its registry at start-up and by qmrtool. A format joins only when its reader fills the
// whole document: until then its files are refused, never loaded empty with success.

void RegisterWordFormatReaders();
void UnregisterWordFormatReaders();
