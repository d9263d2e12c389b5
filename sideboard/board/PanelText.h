#pragma once
// The side panels' texts as Qt draws them.
#include "platform/StringTypes.h"

#include <QString>

inline QString PanelText(const WideString &text)
{
    return QString::fromStdU16String(text);
}
