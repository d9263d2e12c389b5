#pragma once
// The header and footer commands of the view band (7200-7410: entering, leaving, Same as
// Previous, switching, previous and next) and the section-break kinds of the object band
// (15650-15653) and the two merges of the sections round a break (15641, 15642), with
// their checked states.
#include "app/core/CommandIds.h"

class TDoc;

bool HeaderFooterCommandCarried(TCommandId id);
// False for an id it does not run or without a target document.
bool ExecuteHeaderFooterCommand(TCommandId id);
bool ExecuteHeaderFooterCommandOn(TDoc &doc, TCommandId id);
// The checked state; -1 for an id it does not answer.
int HeaderFooterCommandState(TCommandId id);
// The break kind of the section that the caret's paragraph ends; -1 when it ends none.
int SectionBreakKindAtCaret(const TDoc &doc);
