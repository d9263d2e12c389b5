#pragma once
// The sections of a DOC file: the section descriptors (CPs and the place of each
// section's property list in the document stream), and the section record those lists
// give, filled into the model's sections.
#include "document/TSection.h"
#include "platform/compoundfile/CompoundFile.h"
#include "wordformats/doc/WordFormatDefaults.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A section's values and its 64 column entries (width, gap; 0 where no property set them).
struct TDocSectionRecord
{
    TWordSection values;
    std::array<std::pair<int32_t, int32_t>, kMaxColumns> columns{};
};

class DocSections
{
public:
    // plcfSed: the descriptors' block from the table stream (may be empty).
    DocSections(std::string_view plcfSed, const platform::CompoundStream &document, bool word97);

    // Whether a section other than the first begins at cp.
    bool BeginsAt(int64_t cp) const;
    // The section record in force at cp; -1 gives the last section's. The section SPRMs
    // of the piece's property modifier (may be empty) apply over it.
    TDocSectionRecord SepAt(int64_t cp, std::string_view modifier = {}) const;
    // Fills the section from the record at cp; the note settings start from first's.
    void Apply(TSection &section, int64_t cp, const TSection &first,
               std::string_view modifier = {}) const;
    // Word 6: the header presence bits of section i (0 when unknown).
    int32_t HeaderBits(size_t i) const;
    size_t Count() const { return sepx_.size(); }

private:
    TDocSectionRecord Record(size_t i) const;
    TDocSectionRecord StoredAt(int64_t cp) const;

    std::vector<int32_t> cps_;
    std::vector<int32_t> boundaries_; // the CPs where a later section begins, sorted
    std::vector<std::string> sepx_;   // each section's property list
    bool word97_;
};

// The section values a property list sets, over an all-unset record.
void DocApplySepx(std::string_view sprms, bool word97, TDocSectionRecord &record);
