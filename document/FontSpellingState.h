#pragma once
// What a document's paragraphs ask of the font registry and the spell checker (through
// the document as their owner). Required; the program installs it with the document host.
#include "foundation/HandleTable.h"
#include "platform/ServiceSlot.h"

#include <cstdint>

class FontSpellingState
{
public:
    virtual ~FontSpellingState() = default;

    virtual bool IsSymbolFont(ObjectHandle font) const = 0;
    // The font stands before text of the document with that serial number.
    virtual void NoteFontInUse(ObjectHandle font, int32_t docSerial) = 0;
    virtual int32_t SpellStateCounter() const = 0;
    virtual int32_t LoadedCheckerCount() const = 0;
};

ServiceSlot<FontSpellingState> &FontSpellingStateSlot();
FontSpellingState &GetFontSpellingState();
