#pragma once
// Trees are parsed to a fixed number of nodes: a tree that would hold more is a hostile or
// oversized file, and the read that met it fails as damaged as soon as the parser passes
// the limit, before the rest of the input costs time and memory.
#include "files/ReaderFailure.h"

#include <cstdint>

// About 400 MB of tree; a document part of ordinary prose holds one node for every 25 to
// 30 bytes, so this passes parts of 50 MB and more.
constexpr int64_t kMaxXmlNodes = 2'000'000;

class XmlSizeError : public ReaderFailure
{
public:
    XmlSizeError() : ReaderFailure("XML tree beyond its budget") {}
};
