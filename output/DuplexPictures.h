#pragma once
// The pictures of the two-sided printing dialogs: a printer drawn from a base picture and
// overlays chosen by flag bits, and the two bindings of a duplex printer, each grown with
// the interface font.
#include <QImage>

#include <cstdint>

// Flag sets of the dialogs' pictures.
enum TDuplexPicture : uint32_t
{
    dpNonDuplex = 1,
    dpDuplex = 3,
    dpPrintsToTop = 1,
    dpPrintsToBottom = 2,
    dpOutputTopPrinted = 96,
    dpOutputTopBlank = 64,
    dpStep1 = 16,
    dpStep2BlankUp = 20,
    dpStep2BlankDown = 24,
};

// The base "DPLXMAIN2" when bit 5 or 6 is set, else "DPLXMAIN1", with overlay
// "DPLX<i+1>" for each set bit i of 0..6, drawn without its bottom-right pixel's colour:
// overlays 6 and 7 at (1, 1), the others at the base's bottom-right corner.
QImage ComposeDuplexPicture(uint32_t flags);
// "BINDING1" (book) or "BINDING2" (tablet).
QImage BindingPicture(bool tablet);
