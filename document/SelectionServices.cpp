/*
 * Keeps one program-wide pointer to the selection services; while it is null, callers get the
 * defaults object.
 */
#include "document/SelectionServices.h"

namespace {

SelectionServices defaults;
SelectionServices *installed = nullptr;

} // namespace

void SetSelectionServices(SelectionServices *services)
{
    installed = services;
}

SelectionServices &GetSelectionServices()
{
    return installed ? *installed : defaults;
}
