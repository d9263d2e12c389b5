#pragma once
// The program's allocated total, which pools and caches consult before they keep memory
// they no longer need: above the limit they free it instead, so a program that has grown
// very large stops holding spare objects.
#include <cstdint>

inline constexpr int64_t kPoolMemoryLimit = 0x40000000; // 1 GiB

int64_t ProgramAllocatedBytes();
bool IsAbovePoolMemoryLimit();
