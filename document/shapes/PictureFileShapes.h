#pragma once
// Picture shapes made from picture files, and the test for the blank picture that stands
// in for a linked one until it is loaded.
#include <cstdint>

class TDocGraphic;

// Flags of TDoc::CreatePictureShapeFromFile.
constexpr int32_t kPictureFileNoMessage = 0x1;
constexpr int32_t kPictureFileFreeAspect = 0x4; // the aspect ratio is not locked
constexpr int32_t kPictureFileLinked = 0x8;     // the picture keeps the given file

// True when every row of the decoded picture outside the middle third of its rows is
// white (a picture that does not decode is not blank). The picture is released again
// when the program's picture memory is over its limit.
bool IsBlankPlaceholderPicture(TDocGraphic &picture);
