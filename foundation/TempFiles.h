#pragma once
// The program's temporary files. They all live in one private folder per run (mode 0700,
// inside the system's temporary folder, or inside "Temp" beside the program in portable
// mode), named "~Qlm<n><suffix>" by a counter that never repeats within a run.
#include "platform/StringTypes.h"

#include <cstdint>

// The run's folder with a trailing separator; made on first use. When it cannot be made,
// the documents folder stands in.
WideString GetTempFolder();

// The first "~Qlm<n><suffix>" in the temporary folder that does not exist; nothing is created.
WideString MakeTempFileName(const WideString &suffix);
// The same with "Qlm<n><suffix>".
WideString MakeTempFileNamePlain(const WideString &suffix);
// Kinds: 0 ".tmp", 1 ".qad" (safe copies), 2 ".rtf", 3 ".bmp".
WideString MakeTempFileNameOfKind(int32_t kind);
// The first "~Qlm<n>" folder (n from 0) that does not exist, created, with a trailing separator.
WideString CreateUniqueTempFolder();
// The file of that name in the temporary folder can be read, or, when missing, be created.
bool TempFileNameUsable(const WideString &name);

// At exit: removes this run's folder, and the folders of this user's earlier runs that
// have ended. Folders of runs still going and other users' files are never touched.
void CleanTempFolder();
