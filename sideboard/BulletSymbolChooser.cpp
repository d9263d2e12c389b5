/*
 * Holds the one installed chooser, empty until a caller assigns it.
 */
#include "sideboard/BulletSymbolChooser.h"

TBulletSymbolChooser &BulletSymbolChooser()
{
    static TBulletSymbolChooser chooser;
    return chooser;
}
