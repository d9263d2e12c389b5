#pragma once
// The format of a document file. HTML is a load mode and save flag of its own.
#include <cstdint>

enum TDocFormat : int32_t
{
    dfRtf = 0,
    dfDoc = 1,
    dfDocx = 2,
    dfOdt = 3,
    dfEncrypted = 4,
    dfWrite = 5,
    dfText = 6,
    dfDetect = 7, // and above: detect the format when loading
};

// The load mode that asks for HTML content.
constexpr int32_t kHtmlLoadMode = 0xF000;
