#pragma once
// Trees are parsed to a number of nodes scaled to the machine's memory: a tree that would
// hold more cannot be held, and the read that met it fails as too large as soon as the
// parser passes the budget, before the rest of the input costs time and memory.
#include "files/LoadTooLarge.h"

#include <cstdint>

// The nodes a parse may make on this machine.
int64_t XmlNodeBudget();

class XmlSizeError : public LoadTooLarge
{
public:
    XmlSizeError() : LoadTooLarge("XML tree beyond its budget") {}
};
