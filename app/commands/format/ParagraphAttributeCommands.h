#pragma once
// The paragraph commands that set attributes of the selected paragraphs (or of the caret's):
// alignment, indents, spacing, line spacing and the flow toggles; copying, pasting and
// resetting the paragraph format and updating the style from the selection. While the
// Format Brush is on, the alignment, line-spacing and flow commands change the brush's
// paragraph format instead of the document.
#include "app/core/CommandIds.h"

class EnabledRuleContext;
class TDoc;

// False for an id it does not run.
bool ExecuteParagraphAttributeCommand(TDoc &doc, TCommandId id);
bool ParagraphAttributeCommandCarried(TCommandId id);
// The rule of the carried ids that need more than a document (false with a reason stored).
bool IsParagraphAttributeCommandEnabled(TCommandId id, const EnabledRuleContext &c);

// The checked state of the alignment, line-spacing, flow and list-kind commands on the
// target document's selection (the Format Brush's format while it is on for the commands
// it carries): 0 off or without a document, 1 on, 2 mixed; -1 for the other ids.
int ParagraphCommandState(TCommandId id);
