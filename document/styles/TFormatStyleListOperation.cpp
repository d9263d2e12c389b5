/*
 * Exchanges a document's style list with an edited one, so the same swap serves execute, undo and
 * redo. The first execution records the restyling as a nested operation, which later runs only
 * replay.
 */
#include "document/styles/TFormatStyleListOperation.h"

#include "document/MainWindowUpdates.h"
#include "document/OpenDocuments.h"
#include "document/TDoc.h"
#include "document/undo/UndoRedo.h"

namespace {

constexpr int32_t kUiUpdateStyles = 9;
constexpr int32_t kUiUpdateFormat = 2;
constexpr int32_t kUiUpdateParagraph = 5;

} // namespace

void TFormatStyleListOperation::SwapStyleLists()
{
    // Swaps by copying, so both list objects stay in place but their styles are new objects
    // afterwards.
    TStyleList live;
    live.Assign(Doc->Styles());
    Doc->Styles().Assign(Info->Styles);
    Info->Styles.Assign(live);
}

void TFormatStyleListOperation::RequestUIUpdates()
{
    if (!GetOpenDocuments().IsActiveDocument(*Doc))
        return;
    MainWindowUpdates &mainWindow = GetMainWindowUpdates();
    for (int32_t request : {kUiUpdateStyles, kUiUpdateFormat, kUiUpdateParagraph})
        mainWindow.SetUIUpdateRequest(request);
}

void TFormatStyleListOperation::Execute()
{
    // Restyling needs the new list already in the document and the old one in Info.
    SwapStyleLists(); // the info now holds the replaced list
    if (Executed) {
        if (Nested)
            Nested->RedoItems([] {}, [](int32_t) {});
    } else {
        BeginOperation(*Doc, onFormatDocumentStyles);
        if (Restyle)
            Restyle(*Doc, *Info, Info->Styles);
        Nested = EndOperationLevel(*Doc);
        Executed = true;
    }
    RequestUIUpdates();
}

void TFormatStyleListOperation::Apply()
{
    // Undo reverses the order of Execute: paragraphs first, while the new list is still installed.
    if (Nested)
        Nested->UndoItems([] {}, [](int32_t) {});
    SwapStyleLists();
    RequestUIUpdates();
}
