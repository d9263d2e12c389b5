#pragma once
// The thumbnails of the seven text-wrapping styles (in line, square, tight, through, top and
// bottom, behind the text, in front of the text): a small picture among lines of text in
// the current palette's colours. Made once and shared.
#include <QImage>

#include <vector>

constexpr int kPictureLayoutThumbnailSize = 48; // pixels, square

const std::vector<QImage> &BuildPictureLayoutThumbnails();
