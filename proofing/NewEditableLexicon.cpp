/*
 * Tries 1, 2, 3 and so on until a name is free; no file is created, so the same path comes back
 * until one is.
 */
#include "proofing/NewEditableLexicon.h"

#include "foundation/FolderPaths.h"
#include "proofing/SpellConfigFile.h"

#include <QString>

WideString NewEditableLexiconPath(const WideString &spellcheckFolder)
{
    for (int n = 1;; ++n) {
        const WideString path = InFolder(
            spellcheckFolder, u"My Dictionary " + QString::number(n).toStdU16String() + u".tlx");
        if (!FileExists(path))
            return path;
    }
}
