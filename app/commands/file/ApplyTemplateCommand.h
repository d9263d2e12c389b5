#pragma once
// Format > Apply Document Template... (15500), with the templates and the open documents
// as its sources.
#include "app/core/CommandIds.h"

class TDoc;

bool ApplyTemplateCommandCarried(TCommandId id);
bool ExecuteApplyTemplateCommand(TDoc &doc);
