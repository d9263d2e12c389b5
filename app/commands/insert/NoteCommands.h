#pragma once
// The footnote and endnote commands of the insert band: inserting a note, converting and
// swapping notes, selecting and deleting the selection's notes or their references, going
// to notes and switching between a note and its reference.
#include "app/core/CommandIds.h"

class EnabledRuleContext;
class TDoc;

bool NoteCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteNoteCommand(TDoc &doc, TCommandId id);
bool IsNoteCommandEnabled(TCommandId id, const EnabledRuleContext &c);
