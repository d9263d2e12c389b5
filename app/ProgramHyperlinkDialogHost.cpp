/*
 * Lets the hyperlink dialog choose a file and get the document for it, either one already open or
 * one loaded without a window.
 */
#include "app/ProgramHyperlinkDialogHost.h"

#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "document/TDocOpeningOptions.h"
#include "files/DocumentLoader.h"
#include "files/LoadStateFlags.h"
#include "services/FileMessages.h"
#include "services/TDocDispatcher.h"
#include "services/Templates.h"

bool ProgramHyperlinkDialogHost::ChooseFile(const AnsiString &title, const WideString &start,
                                            WideString &chosen)
{
    return TemplateFileDialogSlot().Get().ChooseFile(title, start, chosen);
}

TDoc *ProgramHyperlinkDialogHost::DocumentOfFile(const WideString &path,
                                                 std::unique_ptr<TDoc> &loaded)
{
    // An open document is returned without touching loaded, so the caller does not own it.
    if (TDoc *open = FindOpenDocument(path, true))
        return open;
    loaded = NewDocumentWithoutWindow();
    loaded->SetStateFlag(sfAskNoQuestions, true);
    TDocOpeningOptions options;
    options.Source = 0;
    options.Format = dfDetect;
    options.FileName = path;
    if (const FileResult result = LoadDocument(*loaded, options, LoadQuestionBoxes()); !result) {
        ReportFileFailure(result);
        // After a failed load the half-filled document is dropped, and the function returns null.
        loaded.reset();
    }
    return loaded.get();
}
