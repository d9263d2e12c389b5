/*
 * Serves the Hyperlink dialog with the program's file dialog and with the document behind a file,
 * already open or read for the purpose.
 */
#include "app/wiring/ProgramHyperlinkDialogHost.h"

#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "document/TDocOpeningOptions.h"
#include "files/DocumentLoader.h"
#include "files/LoadStateFlags.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/files/FileMessages.h"
#include "services/templates/Templates.h"

bool ProgramHyperlinkDialogHost::ChooseFile(const AnsiString &title, const WideString &start,
                                            WideString &chosen)
{
    return TemplateFileDialogSlot().Get().ChooseFile(title, start, chosen);
}

// An open document is returned without touching loaded, and the caller doesn't own it. A file read
// here belongs to loaded. After a failed read, which is reported, loaded is empty and the result
// null.
TDoc *ProgramHyperlinkDialogHost::DocumentOfFile(const WideString &path,
                                                 std::unique_ptr<TDoc> &loaded)
{
    if (TDoc *open = FindOpenDocument(path, true))
        return open;
    loaded = NewDocumentWithoutWindow();
    // Set before the load, so that it already holds while the file is read.
    loaded->SetStateFlag(sfAskNoQuestions, true);
    TDocOpeningOptions options;
    options.Source = 0;
    options.Format = dfDetect;
    options.FileName = path;
    if (const FileResult result = LoadDocument(*loaded, options, LoadQuestionBoxes()); !result) {
        ReportFileFailure(result);
        loaded.reset();
    }
    return loaded.get();
}
