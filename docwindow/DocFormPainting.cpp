#include "docwindow/DocFormPainting.h"

namespace {
DocFormPainting *installed = nullptr;
}

void SetDocFormPainting(DocFormPainting *painting)
{
    installed = painting;
}

DocFormPainting *GetDocFormPainting()
{
    return installed;
}
