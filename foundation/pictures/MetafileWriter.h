#pragma once
// Metafiles that hold one bitmap, as the program writes them: for a bitmap turned into a
// metafile, for .emf and .wmf files and for the WMF bytes an RTF \wmetafile8 group holds.
// A transparent bitmap is stored with its transparent colour as white.
#include "foundation/pictures/TBitmap.h"
#include "platform/StringTypes.h"

#include <optional>
#include <string_view>

// An EMF of the bitmap's size (its frame at 96 pixels per inch) drawing the bitmap.
AnsiString BitmapToMetafileHandle(const TBitmap &bitmap);

// A WMF drawing the bitmap into a window of its size. With the placeable header (the
// form of .wmf files) the box is the bitmap's size at 96 units per inch; without it the
// bytes are those of an RTF \wmetafile8 group. nullopt for a side over 32767 pixels, which
// a WMF cannot hold.
std::optional<AnsiString> BitmapToWindowsMetafile(const TBitmap &bitmap, bool placeable);

// A width x height image, white, with the metafile played over all of it. A width of 0
// takes the metafile's natural size at the given screen resolution. nullopt when the
// bytes are not a picture or the size is over the picture budget. Drawing uses it as it
// is; the writers take the bitmap below.
std::optional<QImage> RenderMetafileToImage(std::string_view metafile, int32_t width,
                                            int32_t height, int32_t dpi);
// The same stored with a palette when it has few colours.
std::optional<TBitmap> RenderMetafileToBitmap(std::string_view metafile, int32_t width,
                                              int32_t height, int32_t dpi);
// The same as a JPEG file; nullopt as above or when it cannot be coded.
std::optional<AnsiString> MetafileToJpeg(std::string_view metafile, int32_t width, int32_t height);

// An EMF turned into a WMF: played into a width x height bitmap that the WMF then holds.
std::optional<AnsiString> EnhancedToWindowsMetafile(std::string_view emf, int32_t width,
                                                    int32_t height, bool placeable);

// A Windows metafile in the form a .wmf file (placeable) or an RTF group (bare) holds:
// the bare form drops the placeable header. nullopt for bytes that are no WMF and for a
// bare WMF asked for as placeable, which has no box to give.
std::optional<AnsiString> WindowsMetafileInForm(std::string_view wmf, bool placeable);
