#pragma once
// A file past what this machine can hold while it loads (the budgets are scaled to its
// memory): the load fails with the message that says the file is too large, not that it
// is damaged, so that the user knows the file may open on a larger machine.
#include "files/ReaderFailure.h"

class LoadTooLarge : public ReaderFailure
{
public:
    using ReaderFailure::ReaderFailure;
};
