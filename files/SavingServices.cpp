#include "files/SavingServices.h"

namespace {

SavingServices defaultServices;
SavingServices *installed = &defaultServices;

} // namespace

void SetSavingServices(SavingServices *services)
{
    installed = services ? services : &defaultServices;
}

SavingServices &GetSavingServices()
{
    return *installed;
}
