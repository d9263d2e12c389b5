/*
 * Replaces a word by selecting its range and performing a typing request over it.
 */
#include "proofing/SpellWordReplacement.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "editing/text/Typing.h"
#include "foundation/TMemory.h"

void ReplaceSpellWord(TDoc &doc, int32_t par, int32_t offset, int32_t length,
                      const std::u16string &text)
{
    DocSelection(doc).SelectInPar(par, offset, length, 0);
    TMemory memory;
    // Append is given a byte count, and each UTF-16 unit takes two bytes.
    memory.Append(text.data(), static_cast<int32_t>(text.size() * 2));
    Perform(doc, TTypeTextRequest{&memory});
}
