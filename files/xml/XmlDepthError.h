#pragma once
// Trees are parsed to a fixed depth: deeper nesting is a hostile file, and the read that
// met it fails as damaged.
#include "files/ReaderFailure.h"

#include <cstdint>

constexpr int32_t kMaxXmlDepth = 1000;

class XmlDepthError : public ReaderFailure
{
public:
    XmlDepthError() : ReaderFailure("XML nested too deeply") {}
};
