#pragma once
// The About box: the program's picture, its name and version, the credits and, for a
// portable copy, a note saying so.
#include "forms/TFormEx.h"
#include "platform/StringTypes.h"

#include <cstdint>

class QLabel;

// The version number as four numbers with dots: 40403007 is "4.4.3.7".
AnsiString VersionText(int32_t version);
// The label's text for the version and whether the copy is portable.
AnsiString AboutText(int32_t version, bool portable);

class TAboutForm : public TFormEx
{
public:
    explicit TAboutForm(QWidget *owner = nullptr);

    QLabel *Lbl;
};

void ShowAboutBox();
