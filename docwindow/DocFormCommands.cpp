#include "docwindow/DocFormCommands.h"

namespace {
DocFormCommands *installed = nullptr;
}

void SetDocFormCommands(DocFormCommands *commands)
{
    installed = commands;
}

DocFormCommands *GetDocFormCommands()
{
    return installed;
}
