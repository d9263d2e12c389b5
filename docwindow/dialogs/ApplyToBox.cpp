/*
 * Turns the document's choices into combo box entries, with each code kept as item data.
 */
#include "docwindow/dialogs/ApplyToBox.h"

#include "document/TDoc.h"

#include <QComboBox>

#include <algorithm>
#include <vector>

void FillApplyToBox(QComboBox &box, TDoc &doc, uint32_t allowed)
{
    std::vector<TApplyToChoice> choices;
    const int32_t proposed = doc.FillApplyToChoices(&choices, allowed);
    for (const TApplyToChoice &choice : choices)
        box.addItem(QString::fromStdU16String(choice.Text), int(choice.Choice));
    // findData gives -1 if the proposed code is not in the box; the first entry is then selected.
    box.setCurrentIndex(std::max(box.findData(proposed), 0));
}
