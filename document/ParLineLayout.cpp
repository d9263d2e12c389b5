#include "document/ParLineLayout.h"

QM_REQUIRED_SLOT(ParLineLayout, ParLineLayoutSlot, "paragraph line layout")

ParLineLayout &GetParLineLayout()
{
    return ParLineLayoutSlot().Get();
}
