#pragma once
// The commands that send documents away as files: Save As Zip of the target document or
// of all open documents, e-mail of either, as they are or zipped, and the documents
// selected together saved as a document project.
#include "app/core/CommandIds.h"

bool TransferCommandCarried(TCommandId id);
// Each needs an open document; the project of the selection needs two selected.
bool IsTransferCommandEnabled(TCommandId id);
bool ExecuteTransferCommand(TCommandId id);
