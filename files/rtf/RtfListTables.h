#pragma once
// The list tables of the RTF reader.
class RtfReader;

// Styles hold the override number of their list while the file is read; once the
// overrides are known, the number becomes the document list it names (none when unknown).
void RtfAttachStyleLists(RtfReader &reader);
