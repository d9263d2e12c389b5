/*
 * Turns requests from dialogs and commands into changes of the document. A handler unpacks the
 * value its request carries, does nothing when that value is absent, and hands the rest to a
 * function that can also be called directly. A symbol travels through the paste code as a
 * one-character source. Page-number and hyphenation options are put into a record instead, which
 * runs as a sub-operation before the selection is saved for the update.
 */
#include "editing/InsertionOperations.h"

#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/undo/SectionUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "editing/FormatPictures.h"
#include "editing/TChangeHyphOptionsOperation.h"
#include "editing/paste/CharacterPaste.h"
#include "editing/sections/Envelope.h"

#include <memory>

namespace {

void InsertSymbolHandler(TOperationCall &call, TInsertSymbolRequest &request)
{
    if (request.Character)
        InsertSymbol(call.Doc, *request.Character, request.FontName);
}

void PageNumbersHandler(TOperationCall &call, TInsertPageNumbersRequest &request)
{
    if (request.Options)
        InsertPageNumbers(call.Doc, *request.Options);
}

void HyphenationOptionsHandler(TOperationCall &call, TChangeHyphenationOptionsRequest &request)
{
    if (request.Settings)
        ChangeHyphenationOptions(call.Doc, *request.Settings);
}

} // namespace

void InsertSymbol(TDoc &doc, int32_t ch, const WideString &fontName)
{
    TPasteData data;
    data.Source = psCharacter;
    data.Command = kCmdPaste;
    data.Char = ch;
    data.FontName = fontName;
    PasteCharacter(doc, data);
}

void InsertPageNumbers(TDoc &doc, const TPageNumberOptions &options)
{
    std::vector<TSection *> sections = doc.SectionsOfSelection(doc.Selection());
    // Without a section from the selection the caret's section is taken; if that is missing too,
    // nothing is recorded.
    if (sections.empty()) {
        if (TSection *section = doc.SectionOfPar(doc.Caret.Par))
            sections.push_back(section);
    }
    if (sections.empty())
        return;
    auto record = std::make_unique<TFormatSectOperation>(&doc);
    record->PageNumbersOnly = true;
    // Sections and Stored run in parallel: entry i of Stored belongs to handle i of Sections, so
    // both must grow together.
    for (TSection *section : sections) {
        record->Sections.push_back(section->Handle);
        record->Stored.push_back({section->Format, options.Format, options.Start});
    }
    RunSubOperation(std::move(record));
    SaveSelectionForUpdate(doc);
}

void ChangeHyphenationOptions(TDoc &doc, const THyphenationSettings &options)
{
    // The new settings only go into the record here; running the record is what applies them.
    auto record = std::make_unique<TChangeHyphOptionsOperation>(&doc);
    record->Stored = options;
    RunSubOperation(std::move(record));
    SaveSelectionForUpdate(doc);
}

void RegisterInsertionOperations()
{
    RegisterOperation<TInsertSymbolRequest>(InsertSymbolHandler);
    RegisterOperation<TInsertPageNumbersRequest>(PageNumbersHandler);
    RegisterOperation<TChangeHyphenationOptionsRequest>(HyphenationOptionsHandler);
    RegisterEnvelopeOperation();
    RegisterFormatPicturesOperation();
}
