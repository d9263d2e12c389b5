#include "document/OperationServices.h"

namespace {

OperationServices *installedServices = nullptr;
PostEditLayout *installedLayout = nullptr;

} // namespace

void SetOperationServices(OperationServices *services)
{
    installedServices = services;
}

OperationServices &GetOperationServices()
{
    static OperationServices none;
    return installedServices ? *installedServices : none;
}

void SetPostEditLayout(PostEditLayout *layout)
{
    installedLayout = layout;
}

PostEditLayout *GetPostEditLayout()
{
    return installedLayout;
}
