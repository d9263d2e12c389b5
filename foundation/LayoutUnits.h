#pragma once
// The layout's own length unit: 1/16 twip, or, while a document is laid out at screen
// scale, a twip scaled by the document's zoom. Twips -> layout units -> twips returns
// the original twips on both sides of zero.
#include <cstdint>

// What the conversions need to know of a document. The default value stands for no
// document (or one not laid out at screen scale).
struct LayoutScale
{
    bool atScreenScale = false;
    int32_t zoomInEffect = 100; // percent
    int32_t zoomSetting = 100;  // percent
};

// The plain forms use the zoom in effect, the AtZoom forms the zoom setting.
int32_t TwipsToLayoutUnits(int32_t twips, const LayoutScale &document);
int32_t TwipsToLayoutUnitsAtZoom(int32_t twips, const LayoutScale &document);
int32_t LayoutUnitsToTwips(int32_t units, const LayoutScale &document);
int32_t LayoutUnitsToTwipsAtZoom(int32_t units, const LayoutScale &document);
// Layout units of 1/16 twip to twips, without a document.
int32_t LayoutUnitsToTwipsPlain(int32_t units);
