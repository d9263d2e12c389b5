#pragma once
// The paper of a section as the section report names it: a standard paper by its name, any
// other size as custom, with its width and height.
#include <QString>

struct TPageSetup;

QString SectionPaperText(const TPageSetup &setup);
// A length in hundredths of the current unit shown as a short decimal ("8.5", "11").
QString UnitNumber(int32_t twips);
