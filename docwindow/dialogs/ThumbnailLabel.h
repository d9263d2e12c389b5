#pragma once
// The page thumbnail of the page and section dialogs shown in a label: drawn on the
// label's button face, inset from its edge.
#include "layout/PageSetupThumbnail.h"

class QLabel;

void ShowPageSetupThumbnail(QLabel &label, const TThumbnailRequest &request);
