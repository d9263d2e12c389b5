// Any bytes read as the system data file "qmr.dat": validated, each item read, and items
// set again as the program does when a setting changes.
#include "MemoryFile.h"

#include "foundation/settings/TSysData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const MemoryFile file(data, size);
    TSysData sys(file.Path());
    sys.Load();
    sys.Validate();
    for (uint32_t id = 0; id < 256; ++id)
        sys.GetItem(id);
    sys.GetTimeStamp();
    sys.SetItem(kSysItemUserDataFolder, "/home/user/data/");
    sys.SetItem(kSysItemInterfaceScale, "125");
    sys.GetItem(kSysItemInterfaceScale);
    return 0;
}
