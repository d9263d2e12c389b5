#pragma once
// The bookmark name rules shared by the whole program: which names are valid, which one
// is reserved, and how long a name may be.
#include "platform/StringTypes.h"

#include <cstddef>
#include <string_view>

constexpr size_t kMaxBookmarkNameLength = 40;
// The private bookmark that carries picture bullets in saved files.
constexpr std::u16string_view kPictureBulletsBookmark = u"_PictureBullets";

// Replaces by "_" every character that is not a letter, digit or "_", every quotation
// mark and a leading digit; true when anything was replaced.
bool MakeValidBookmarkName(WideString &name);
// Whether the name is the reserved one, case-blind. Callers that refuse it show their own
// message.
bool IsReservedBookmarkName(std::u16string_view name);
