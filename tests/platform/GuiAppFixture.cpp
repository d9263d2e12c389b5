/*
 * Copies a file's bytes unchanged, through a string stream, into memory.
 */
#include "GuiAppFixture.h"

#include <fstream>
#include <sstream>

std::string ReadFileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
