#include "document/ParLineLayout.h"

namespace {

ParLineLayout *installed = nullptr;

} // namespace

void SetParLineLayout(ParLineLayout *layout)
{
    installed = layout;
}

ParLineLayout *GetParLineLayout()
{
    return installed;
}
