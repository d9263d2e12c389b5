#pragma once
// The "Apply to" box of the page, section, column and note dialogs: the choices of the
// allowed set (bit 1 << choice) that fit the document's caret and selection, the fitting
// one preselected; each entry carries its TApplyTo code.
#include <cstdint>

class QComboBox;
class TDoc;

void FillApplyToBox(QComboBox &box, TDoc &doc, uint32_t allowed);
