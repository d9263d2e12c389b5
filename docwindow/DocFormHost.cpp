#include "docwindow/DocFormHost.h"

#include <stdexcept>

namespace {
DocFormHost *installed = nullptr;
}

void SetDocFormHost(DocFormHost *host)
{
    installed = host;
}

DocFormHost &GetDocFormHost()
{
    if (!installed)
        throw std::logic_error("no document window host installed");
    return *installed;
}
