#include "files/FileCommandHost.h"

namespace {

FileCommandHost defaultHost;
FileCommandHost *installed = &defaultHost;

} // namespace

const FileCommandSettings &FileCommandHost::Settings() const
{
    static const FileCommandSettings defaults;
    return defaults;
}

void SetFileCommandHost(FileCommandHost *host)
{
    installed = host ? host : &defaultHost;
}

FileCommandHost &GetFileCommandHost()
{
    return *installed;
}
