#pragma once
// A file's bytes read in one piece, as parsers want them: a file of a large page or more
// goes into a large block, neither cleared first nor faulted in small page by small page
// (a part of a package may be tens of megabytes).
#include "platform/LargeBlock.h"
#include "platform/StringTypes.h"

#include <string>
#include <string_view>

namespace platform {

class WholeFile
{
public:
    // Empty bytes and not Opened() when the file cannot be opened.
    explicit WholeFile(const WideString &path);
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    bool Opened() const { return opened_; }
    std::string_view Bytes() const { return bytes_; }

private:
    std::string small_;
    LargeBlock large_;
    std::string_view bytes_;
    bool opened_ = false;
};

} // namespace platform
