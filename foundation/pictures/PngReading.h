#pragma once
// The PNG reader behind TPNGImage::LoadFromBytes.
#include "foundation/pictures/TBitmap.h"

#include <optional>
#include <string_view>

std::optional<TBitmap> ReadPng(std::string_view bytes);
