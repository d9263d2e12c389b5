#pragma once
// Makes a dialog of the given class without owner, runs it modally and frees it; true
// when it closed with OK.
#include "foundation/ModalResult.h"

template <typename TForm> bool RunDialogModal()
{
    TForm form(nullptr);
    return form.exec() == mrOk;
}
