#pragma once
// Defines a slot of ServiceSlot.h and its accessor in one line, in the source file of the
// interface whose header declares `ServiceSlot<Service> &Accessor();`, and lists the slot
// (ServiceSlotListing.h):
//   QM_REQUIRED_SLOT(Service, Accessor, "name")
//   QM_OPTIONAL_SLOT(Service, Accessor, "name", nullObject)
#include "platform/ServiceSlot.h"
#include "platform/ServiceSlotListing.h"

// The accessor of a slot, the slot inside it.
#define QM_REQUIRED_SLOT(Service, Accessor, slotName)                                              \
    ServiceSlot<Service> &Accessor()                                                               \
    {                                                                                              \
        static ServiceSlot<Service> slot = ServiceSlot<Service>::Required(slotName);               \
        return slot;                                                                               \
    }                                                                                              \
    QM_LIST_SLOT(Accessor)
// nullObject: an object of static storage duration.
#define QM_OPTIONAL_SLOT(Service, Accessor, slotName, nullObject)                                  \
    ServiceSlot<Service> &Accessor()                                                               \
    {                                                                                              \
        static ServiceSlot<Service> slot = ServiceSlot<Service>::Optional(slotName, nullObject);   \
        return slot;                                                                               \
    }                                                                                              \
    QM_LIST_SLOT(Accessor)
