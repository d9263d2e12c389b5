#pragma once
// Reads picture properties written as RTF shape-property groups, for the undo records and
// the clipboard, which carry them as text. Optional; the files layer installs the RTF
// reader, and without it nothing is read (the null object answers nothing).
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <optional>

class TShapeProps;

class PicturePropsReader
{
public:
    virtual ~PicturePropsReader() = default;
    // The properties of the first picture that "{\*\picprop text}" gives.
    virtual std::optional<TShapeProps> Read(const AnsiString &text) = 0;
};

ServiceSlot<PicturePropsReader> &PicturePropsReaderSlot();
PicturePropsReader &GetPicturePropsReader();
