#pragma once
// The parts of an ODT package: extracted into the load's package folder and parsed, and
// pictures taken out under temporary names of our own.
#include "wordformats/odt/TOdtReadState.h"

// The parsed part, the empty node when the package lacks it; a part that is there but
// cannot be extracted or parsed fails the read when required.
TXML *OdtParsePart(std::u16string_view name, bool odfSpaces, bool required, TOdtReadState &state);
// A picture shape of the package's part that the reference names, added to the document;
// kNoHandle when the reference leaves the package or the picture does not load.
ObjectHandle OdtPictureFromPackage(const WideString &reference, TOdtReadState &state);
