#pragma once
// The one failure type a format reader throws: the input cannot be read on (a failed read
// of the source, a limit the file exceeds). The loading driver catches only this family,
// so a fault of the program itself is never reported to the user as a damaged file.
#include <stdexcept>

class ReaderFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
