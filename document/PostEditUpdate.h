#pragma once
// The update every change ends with: paginate again from the first changed page, put
// back the caret and selection the edit left, scroll, repaint, and reset the deferred
// work. Layout does its part through PostEditLayout.
class TDoc;

void UpdateAfterEdit(TDoc &doc);
