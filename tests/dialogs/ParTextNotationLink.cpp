// The paragraph notation of the document tests, built into this test program too.
#include "tests/document/ParTextNotation.cpp"
