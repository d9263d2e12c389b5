#pragma once
// The one failure type a format writer throws: its output cannot be completed (a write to
// the file failed and was reported, or the target cannot take this output). The writers
// and the saving driver catch only this family, so a fault of the program itself is never
// reported to the user as a failed save.
#include <stdexcept>

class WriterFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
