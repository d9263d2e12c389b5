#include "document/OperationServices.h"

namespace {

OperationServices noServices;
ServiceSlot<OperationServices> servicesSlot =
    ServiceSlot<OperationServices>::Optional("operation services", noServices);
ServiceSlot<PostEditLayout> layoutSlot = ServiceSlot<PostEditLayout>::Required("post-edit layout");

} // namespace

ServiceSlot<OperationServices> &OperationServicesSlot()
{
    return servicesSlot;
}

OperationServices &GetOperationServices()
{
    return servicesSlot.Get();
}

ServiceSlot<PostEditLayout> &PostEditLayoutSlot()
{
    return layoutSlot;
}

bool HasPostEditLayout()
{
    return layoutSlot.Installed();
}

PostEditLayout &GetPostEditLayout()
{
    return layoutSlot.Get();
}
