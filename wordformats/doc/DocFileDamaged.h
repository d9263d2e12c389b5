#pragma once
// The DOC reader's failure: a short read, an offset outside its stream or a structure
// that contradicts itself. The loading driver reports the file as damaged.
#include "files/ReaderFailure.h"

class DocFileDamaged : public ReaderFailure
{
public:
    using ReaderFailure::ReaderFailure;
};
