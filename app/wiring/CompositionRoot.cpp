/*
 * Brings the document unit up and down and binds service providers to the slots through which
 * other code reaches them. Starting runs the unit's own start-up, registers the editing operations
 * and then builds the one set of document services; stopping drops that set before the unit's
 * clean-up. The two slot classes at the end do the same kind of binding for shorter stages, mostly
 * with objects their callers own.
 */
#include "app/wiring/CompositionRoot.h"

#include "app/core/EnabledRuleContext.h"
#include "app/dialogs/DocumentFileDialogs.h"
#include "app/wiring/MainWindowHosts.h"
#include "document/TDoc.h"
#include "document/view/DocumentViewMarks.h"
#include "editing/ChangeCase.h"
#include "editing/DropCapOperations.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/InsertionOperations.h"
#include "editing/NavigationMarks.h"
#include "editing/SelectionLock.h"
#include "editing/ShapeFormatting.h"
#include "editing/fields/BookmarkOperations.h"
#include "editing/fields/HyperlinkOperations.h"
#include "editing/fields/IndexBuild.h"
#include "editing/fields/TableOfContents.h"
#include "editing/lists/ListOperations.h"
#include "editing/notes/NoteOperations.h"
#include "editing/paste/Paste.h"
#include "editing/sections/SectionMerge.h"
#include "editing/sections/SectionOperations.h"
#include "editing/tables/TableOperations.h"
#include "editing/tables/TableTextConversion.h"
#include "editing/text/TextOperationHandlers.h"
#include "files/text/TextEncodings.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/languages/LanguageTags.h"
#include "foundation/pictures/TServiceBitmap.h"
#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TOptionsHolder.h"
#include "layout/caret/CaretMoves.h"
#include "proofing/LanguagePass.h"
#include "proofing/autocorrect/AutocorrectOperations.h"
#include "services/clipboard/TRevoveZedu.h"
#include "sideboard/board/BoardMemories.h"

#include <QGuiApplication>
#include <QLocale>

#include <memory>

namespace {

constexpr int32_t kEnglishUnitedStates = 0x0409;

// Null until StartDocumentUnit has built the whole set, and null again after StopDocumentUnit. The
// set can't be a plain static object, because its constructor asks QGuiApplication for the
// clipboard.
std::unique_ptr<ProgramDocumentServices> services;

// A caret placed anywhere lets the side board forget its current items.
class BoardItemsAtCaret : public CaretBoardItems
{
public:
    void CaretLeaves(TDoc &doc) override { ForgetCaretBoardItems(doc); }
};

BoardItemsAtCaret boardItemsAtCaret;

// The user's language as the default formats take it; English when it is unknown.
int32_t UserLanguage()
{
    // An id of zero or below counts as unknown and gives 0x0409.
    const int32_t lcid = LanguageIdFromTag(QLocale().bcp47Name().toStdString());
    return lcid > 0 ? lcid : kEnglishUnitedStates;
}

} // namespace

// Members are built in the order the class declares them, not in the order of this list. Each
// provider is declared before its installer, so a slot is filled with a finished object and is put
// back before that object dies; keep this when adding a pair. The host's callback uses painting_,
// which is declared earlier and so outlives host_.
ProgramDocumentServices::ProgramDocumentServices()
    : lineLayout_(ServiceBitmap().DC(), lineContext_),
      host_([this](const TDoc &doc) { painting_.Forget(doc); }),
      installedPaintContext_(paintContext_), installedPageLayout_(pageLayout_),
      installedPostEditLayout_(PostEditLayoutSlot(), pageLayout_),
      installedOperations_(operations_),
      installedTextEditSeams_(TextEditSeamsSlot(), textEditSeams_),
      installedSelection_(SelectionServicesSlot(), selection_), installedEditing_(editing_),
      installedNotes_(NoteTextSourceSlot(), notes_), installedHost_(host_),
      installedPainting_(DocFormPaintingSlot(), painting_),
      installedTableTemplate_(TableTemplateSourceSlot(), tableTemplate_),
      systemClipboard_(QGuiApplication::clipboard()), autocorrect_(GetSettingsStore, UserLanguage())
{
    // The clipboard manager is built from the system clipboard alone, so the formats of the Edit
    // options are handed over here.
    clipboard_.SetClipFormats(GetOptionsHolder().Edit.ClipFmts);
}

void StartDocumentUnit()
{
    DocumentUnitStartup(UserLanguage(), FontManager().DefaultFont());
    SettleSystemTextEncoding(UserLanguage());
    RegisterTextOperations();
    RegisterFormatOperationHandlers();
    RegisterShapeOperationHandlers();
    RegisterListOperationHandlers();
    RegisterTableOperations();
    RegisterTableTextConversions();
    RegisterSectionMergeOperation();
    RegisterBookmarkOperations();
    RegisterDropCapOperations();
    RegisterTableOfContentsOperations();
    RegisterIndexOperations();
    RegisterSelectionLockOperations();
    RegisterNavigationMarkOperations();
    RegisterHyperlinkOperations();
    RegisterSectionOperations();
    RegisterNoteOperations();
    RegisterInsertionOperations();
    RegisterPasteOperation();
    RegisterRevoveZeduOperation();
    RegisterAutocorrectOperations();
    RegisterChangeCaseOperation();
    CaretBoardItemsSlot().Install(&boardItemsAtCaret);
    // Call this with no set alive: a second one would be installed before the first is destroyed,
    // and the first would then put back the providers it had replaced, over the new ones.
    services = std::make_unique<ProgramDocumentServices>();
}

void StopDocumentUnit()
{
    // Reverses the start: the installers empty their slots while the document unit is still up,
    // and its clean-up comes last.
    services.reset();
    CaretBoardItemsSlot().Install(nullptr);
    DocumentUnitCleanup();
}

ProgramDocumentServices &GetProgramDocumentServices()
{
    // This also catches a call made while the set's own constructor is running, since the pointer
    // is assigned only afterwards.
    if (!services)
        StopForMissingService("program document services");
    return *services;
}

// One dialogs object fills two slots and one hosts object three, each in a different role. Both
// are held by reference and must outlive this object.
SessionServiceSlots::SessionServiceSlots(MainWindowHosts &hosts, DocumentFileDialogs &dialogs)
    : dialogs_(DocumentFileDialogsSlot(), dialogs),
      templateDialog_(TemplateFileDialogSlot(), dialogs), formHost_(DocFormHostSlot(), hosts),
      fileCommandHost_(FileCommandHostSlot(), hosts), saving_(SavingServicesSlot(), hosts)
{
}

// Only the facts come from the caller and must outlive this object; the other providers are
// members declared ahead of their installers.
CommandServiceSlots::CommandServiceSlots(const TCommandFacts &facts)
    : facts_(CommandFactsSlot(), facts),
      installedDocFormCommands_(DocFormCommandsSlot(), docFormCommands_),
      installedFormCommands_(FormCommandRunnerSlot(), formCommands_),
      installedMessageBoxes_(MessageBoxSlot(), messageBoxes_)
{
}
