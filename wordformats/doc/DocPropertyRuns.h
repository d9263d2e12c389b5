#pragma once
// Finds the formatting run in force at a file position of a DOC file: the bin table names
// the 512-byte formatted disk page (FKP) of the document stream that covers the position,
// the page names the run and the offset of its property list. One page is held at a time.
#include "platform/compoundfile/CompoundFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TDocRunKind
{
    Character,
    Paragraph,
};

class DocPropertyRuns
{
public:
    static constexpr size_t kPageSize = 512;

    // binTable: the PlcfBteChpx or PlcfBtePapx block. A complex file keeps the formatting
    // where the bin table has no run; another file goes on with the pages that follow.
    DocPropertyRuns(const platform::CompoundStream &document, std::string_view binTable,
                    TDocRunKind kind, bool word97, bool complex);

    // True when a different run is now in force and its property list is to be applied;
    // false when the position lies in the run applied last or no run was found.
    bool PropsAtFc(uint32_t fc);
    // The property list of the run in force: a CHPX's SPRMs, or a PAPX's style number
    // followed by its SPRMs. Empty for a character run with offset 0 (no properties).
    std::string_view Properties() const { return properties_; }
    // The first position after the run in force.
    uint32_t RunLimit() const { return runLim_; }

private:
    struct Run
    {
        uint32_t first;
        uint32_t limit;
        uint8_t offset;
        size_t index; // in its page
    };
    bool FindInPage(uint32_t pageNumber, uint32_t fc, Run &run, bool mustExist);
    bool Take(uint32_t pageNumber, const Run &run);
    std::string_view PropertyList(uint8_t offset) const;

    const platform::CompoundStream &document_;
    TDocRunKind kind_;
    bool word97_;
    bool complex_;
    std::vector<uint32_t> fcs_;
    std::vector<uint32_t> pages_;
    std::array<char, kPageSize> page_{};
    int64_t pageHeld_ = -1;
    // The positions of the page held never go back, so no two of its runs overlap.
    bool pageAscends_ = false;
    int64_t pageUsed_ = -1;
    int32_t offsetApplied_ = -1;
    bool sequential_ = false;
    bool haveRun_ = false;
    uint32_t runFirst_ = 0;
    uint32_t runLim_ = 0;
    size_t runIndex_ = 0;
    std::string properties_;
};
