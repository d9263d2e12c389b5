// Build step: packs an authored word list of resources/ into its stored form. Each column
// of a line (split at the first TAB) is front-coded against the same column of the line
// before; "zlib" as the third argument compresses the result as one zlib block.
// Usage: wordlistpack <input.txt> <output> [zlib]
#include "foundation/archives/ZlibBlocks.h"
#include "foundation/text/FrontCoding.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kMinSharedPrefix = 2;

std::string PackLines(std::istream &input)
{
    std::string packed;
    std::string previous[2];
    std::string line;
    while (std::getline(input, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const size_t tab = line.find('\t');
        std::string columns[2] = {line.substr(0, tab),
                                  tab == std::string::npos ? std::string() : line.substr(tab + 1)};
        packed += FrontCode(columns[0], previous[0], kMinSharedPrefix);
        if (tab != std::string::npos)
            packed += '\t' + FrontCode(columns[1], previous[1], kMinSharedPrefix);
        packed += '\n';
        previous[0] = columns[0];
        previous[1] = columns[1];
    }
    return packed;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::cerr << "usage: wordlistpack <input.txt> <output> [zlib]\n";
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    if (!input) {
        std::cerr << "wordlistpack: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string packed = PackLines(input);
    if (argc > 3 && std::string(argv[3]) == "zlib")
        packed = DeflateBlock(packed);
    std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
    output.write(packed.data(), static_cast<std::streamsize>(packed.size()));
    if (!output.flush()) {
        std::cerr << "wordlistpack: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
