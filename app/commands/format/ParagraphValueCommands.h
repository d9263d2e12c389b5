#pragma once
// The paragraph commands that carry a value (209000-211999): "Style" (209050) applies a
// style by name, offering to create it from the selection's formatting when the document
// lacks it, and "Outline level" (209150) sets the selected paragraphs' outline level.
#include "app/core/CommandIds.h"
#include "platform/StringTypes.h"

class TCommandManager;
class TDoc;

void InstallParagraphValueCommands(TCommandManager &manager);
void ExecuteParagraphValueCommand(TCommandId id, void *data);

// The style of that display name applied to the selection (the caret's paragraph without
// one) as one operation; a missing name is offered as a new style made from the selection.
// In the Format Brush mode the name goes into the brush instead.
void ApplyStyleByName(TDoc &doc, const WideString &name);
