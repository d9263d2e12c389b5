#pragma once
// The Sections page's commands: Section properties shows the caret's section there, and the
// page's tools select, merge or delete the section it highlights.
#include "app/core/CommandIds.h"

class EnabledRuleContext;
class TDoc;

bool SectionPanelCommandCarried(TCommandId id);
// The page's tools need a section highlighted there, and a neighbour to merge with; the
// reason is stored otherwise.
bool SectionPanelCommandEnabled(TCommandId id, const EnabledRuleContext &c);
bool ExecuteSectionPanelCommand(TDoc &doc, TCommandId id);
