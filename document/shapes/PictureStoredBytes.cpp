/*
 * Picks the bytes by image kind: source bytes for PNG and JPEG, a rendered stream for SVG, and
 * cached PNG data for the rest.
 */
#include "document/shapes/PictureStoredBytes.h"

#include "document/shapes/TDocGraphic.h"
#include "foundation/pictures/TSVGImage.h"

AnsiString PictureStoredBytes(TDocGraphic &picture)
{
    if (picture.ImageKind == gkPng || picture.ImageKind == gkJpeg)
        return picture.ReadSourceBytes();
    if (picture.ImageKind == gkSvg) {
        // Loading comes before Svg() is asked, and a picture that still has no SVG gives an empty
        // string.
        picture.SetUnloaded(false);
        return picture.Svg() ? picture.Svg()->GetPNGStream() : AnsiString();
    }
    return picture.EnsurePngData();
}
