/*
 * Turns a dialog choice into one TApplyDropCapRequest performed on the document. Inserting edits
 * the stored default and applies it without a field list, while formatting merges the records of
 * the selected drop caps into one choice and applies it to those fields. Both paths end in removal
 * when the position comes back as kDropCapNone.
 */
#include "app/commands/insert/DropCapCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "dialogs/format/DropCapModel.h"
#include "dialogs/format/TDropCapForm.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/fields/TField.h"
#include "editing/DropCapOperations.h"
#include "foundation/settings/TOptionsHolder.h"

#include <vector>

namespace {

// Removal is the same request as applying, with the settings left out.
void RemoveDropCaps(TDoc &doc, std::vector<ObjectHandle> *fields)
{
    Perform(doc, TApplyDropCapRequest{.Fields = fields});
}

void Apply(TDoc &doc, std::vector<ObjectHandle> *fields, const DropCapChoice &choice)
{
    // The request only points to this local, so it has to live until Perform returns.
    const DropCapRecord settings = DropCapSettings(choice);
    Perform(doc, TApplyDropCapRequest{fields, &settings, choice.Font});
}

// The program's default drop cap is what the dialog chose last.
void InsertDropCap(TDoc &doc)
{
    TGeneralOptions &general = GetOptionsHolder().General;
    DropCapChoice choice = DropCapChoiceFromBytes(general.DropCapProps, general.DropCapFont);
    if (!ShowDropCapDialog(choice))
        return;
    // Stored before the position is looked at, so choosing no drop cap becomes the default too; a
    // cancelled dialog leaves the options alone.
    general.DropCapProps = DropCapBytes(choice.Record);
    general.DropCapFont = choice.Font;
    if (choice.Record.Position == kDropCapNone)
        RemoveDropCaps(doc, nullptr);
    else
        Apply(doc, nullptr, choice);
}

// The selected drop caps together: values they share are shown, the others kept.
void FormatDropCaps(TDoc &doc)
{
    std::vector<ObjectHandle> fields = SelDropCaps(doc);
    std::vector<DropCapRecord> records;
    for (ObjectHandle field : fields)
        if (const TField *f = doc.Field(field))
            records.push_back(ReadDropCapRecord(*f));
    if (records.empty())
        return;
    DropCapChoice choice = GatherDropCaps(records);
    if (!ShowDropCapDialog(choice))
        return;
    // With mixed positions the record's position does not speak for every field, so it must not
    // trigger a removal.
    if (!choice.PositionMixed && choice.Record.Position == kDropCapNone)
        RemoveDropCaps(doc, &fields);
    else
        Apply(doc, &fields, choice);
}

} // namespace

bool DropCapCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdInsertDropCap, kCmdDropCapFormat, kCmdRemoveDropCap});
}

bool ExecuteDropCapCommand(TDoc &doc, TCommandId id)
{
    if (id == kCmdInsertDropCap)
        InsertDropCap(doc);
    else if (id == kCmdDropCapFormat)
        FormatDropCaps(doc);
    else if (id == kCmdRemoveDropCap)
        RemoveDropCaps(doc, nullptr);
    else
        return false;
    return true;
}
