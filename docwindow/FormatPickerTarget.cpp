/*
 * Defines the optional slot for the picked format's target, backed by a do-nothing object.
 */
#include "docwindow/FormatPickerTarget.h"

#include "platform/ServiceSlotDefinition.h"

namespace {

FormatPickerTarget formatsDropped;

} // namespace

QM_OPTIONAL_SLOT(FormatPickerTarget, FormatPickerTargetSlot, "format picker target", formatsDropped)
