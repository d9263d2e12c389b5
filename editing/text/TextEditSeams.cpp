#include "editing/text/TextEditSeams.h"

namespace {

TextEditSeams noSeams;
ServiceSlot<TextEditSeams> slot = ServiceSlot<TextEditSeams>::Optional("text edit seams", noSeams);

} // namespace

ServiceSlot<TextEditSeams> &TextEditSeamsSlot()
{
    return slot;
}

TextEditSeams &GetTextEditSeams()
{
    return slot.Get();
}
