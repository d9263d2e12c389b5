#pragma once
// Chooses a colour on the toolbar's colour pop-up as soon as it shows, as a click on its
// swatch would: the pop-up waits in a loop of its own until then.
#include "forms/TColorPal.h"
#include "forms/TColorPalComboBox.h"

#include <QApplication>
#include <QTimer>

#include <cstdint>

inline void ChooseColorWhenThePopUpShows(uint32_t color)
{
    QTimer::singleShot(0, [color] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = dynamic_cast<TColorPalForm *>(w); form && form->isVisible())
                form->Palette()->Choose(color);
    });
}
