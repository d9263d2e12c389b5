#pragma once
// The program's mouse mode as a test sets it, answered through the selection services.
#include "document/selection/SelectionServices.h"

class MouseModeServices : public SelectionServices
{
public:
    ScopedService<SelectionServices> installed_{SelectionServicesSlot(), *this};
    int32_t MouseMode() const override { return mode; }

    int32_t mode = 0;
};
