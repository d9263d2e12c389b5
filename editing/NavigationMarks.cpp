/*
 * Handles two recorded changes: marks for fast navigation and the default language. A mark is a
 * bookmark field with a free generated name and special flags, put around a selected range or the
 * caret; the slot keeps the document's serial number and the handles of its marks, so the marks
 * can be found again later. The language change runs as a single record.
 */
#include "editing/NavigationMarks.h"

#include "document/FastNavigation.h"
#include "document/OperationDispatcher.h"
#include "document/PassStateFlags.h"
#include "document/TDoc.h"
#include "document/TPostActions.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "document/fields/TFieldRegistry.h"
#include "document/undo/DocumentUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "editing/fields/BookmarkOperations.h"
#include "editing/fields/FieldOperations.h"
#include "platform/Unicode.h"

#include <memory>
#include <string>

namespace {

// One code with sfSpellingHooksSuspended: the mark's edit schedules no spelling recheck.
constexpr TStateFlag sfSettingFastNavigationMark = sfSpellingHooksSuspended;

// Hidden marks stay out of the bookmark list: every bookmark field counts.
bool NameTaken(TDoc &doc, const WideString &name)
{
    for (ObjectHandle field : doc.FieldRegistry().Fields()) {
        const TField *f = doc.Field(field);
        if (f && f->Kind == fkBookmark && platform::EqualIgnoreCase(f->CodeText, name))
            return true;
    }
    return false;
}

// Tries numbers from 1 upwards and takes the first free one: with 1 and 2 in use the name ends in
// 3. The registry is searched anew on each call, so a mark just added counts as taken.
WideString FreeMarkName(TDoc &doc)
{
    for (int32_t n = 1;; ++n) {
        const std::string text = "__fastnav" + std::to_string(n);
        const WideString name(text.begin(), text.end());
        if (!NameTaken(doc, name))
            return name;
    }
}

} // namespace

void SetFastNavigationMark(TDoc &doc, int32_t slot)
{
    if (slot < 0 || slot >= kFastNavigationSlotCount)
        return;
    // The flag must be popped again at the end, so nothing between here and the pop may return
    // early.
    doc.PushStateFlagOn(sfSettingFastNavigationMark);
    FastNavigationSlot &target = FastNavigationSlots()[size_t(slot)];
    // The slot is overwritten as a whole: handles from an earlier use, perhaps in another
    // document, are dropped before new ones are added.
    target = {doc.SerialNumber(), {}};
    for (const TTextRange &range : SelectedRangesOrCaret(doc)) {
        // Brought up to date in every round, because the previous round has just put a field into
        // the text.
        UpdateFieldPositions(doc);
        auto mark = NewCodeField(FreeMarkName(doc));
        mark->Flags = kFastNavigationMarkFlags;
        const ObjectHandle handle = doc.AddField(std::move(mark));
        PutFieldAround(doc, handle, range);
        target.Marks.push_back(handle);
    }
    SaveSelectionForUpdate(doc);
    CurrentPostActions(doc).Caret.Line = 0;
    doc.PopStateFlag();
}

void ChangeDefaultLanguage(TDoc &doc, int32_t language)
{
    // Stops here so that choosing the current language leaves no empty step to undo.
    if (language == doc.DefaultLanguage)
        return;
    auto record = std::make_unique<TChangeDefLangOperation>(&doc);
    record->Language = language;
    RunSubOperation(std::move(record));
    SaveSelectionForUpdate(doc);
}

void RegisterNavigationMarkOperations()
{
    RegisterOperation<TSetFastNavigationMarkRequest>(
        [](TOperationCall &call, TSetFastNavigationMarkRequest &request) {
            if (request.Slot)
                SetFastNavigationMark(call.Doc, *request.Slot);
        });
    RegisterOperation<TChangeDefaultLanguageRequest>(
        [](TOperationCall &call, TChangeDefaultLanguageRequest &request) {
            if (request.Language)
                ChangeDefaultLanguage(call.Doc, *request.Language);
        });
}
