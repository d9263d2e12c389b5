#pragma once
// The Font dialog's sample: a hidden document one very wide page across holding one
// centred line "_______   text   _______" (no-break spaces), the format applied to the
// text only, laid out and painted as the document window would, its first line centred
// in the picture.
#include "document/TCharAttrs.h"
#include "platform/StringTypes.h"

#include <QColor>
#include <QImage>
#include <QSize>

#include <cstdint>

// The sample's middle: the caller's text, else the selected text (spaces trimmed), else
// the font name, else "Preview".
WideString ChooseFontPreviewText(const WideString &callerText, const WideString &selectedText,
                                 const WideString &fontName);
// The whole line with the middle in place and every space a no-break space.
WideString FontPreviewLine(const WideString &middle);

// The picture of the sample on the background, framed by one pixel.
QImage PaintFontPreview(const TCharAttrs &attrs, const WideString &middle, QSize size,
                        const QColor &background);
