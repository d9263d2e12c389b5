/*
 * Holds one table of formats and their readers, which both functions walk, so whatever is
 * registered is also what gets unregistered.
 */
#include "wordformats/WordFormatReaders.h"

#include "files/ReaderRegistry.h"
#include "wordformats/doc/DocReader.h"
#include "wordformats/docx/DocxReader.h"
#include "wordformats/odt/OdtReader.h"

#include <cstdint>
#include <vector>

namespace {

struct TReaderSlot
{
    int32_t format;
    TReaderProc reader;
};

const std::vector<TReaderSlot> &WordFormatReaders()
{
    // Built on the first call, so registration does not depend on the order of static
    // initialisation.
    static const std::vector<TReaderSlot> readers{
        {dfDoc, ReadDocFile}, {dfDocx, ReadDocxFile}, {dfOdt, ReadOdtFile}};
    return readers;
}

} // namespace

void RegisterWordFormatReaders()
{
    for (const TReaderSlot &slot : WordFormatReaders())
        RegisterReader(slot.format, slot.reader);
}

void UnregisterWordFormatReaders()
{
    for (const TReaderSlot &slot : WordFormatReaders())
        RegisterReader(slot.format, nullptr);
}
