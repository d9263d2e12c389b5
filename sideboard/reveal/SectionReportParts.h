#pragma once
// What the groups of the section report share while it is written.
#include "sideboard/reveal/SectionReport.h"

#include <QString>

#include <vector>

class TSection;
struct TPageSetup;

// The document's note separator switches.
constexpr uint8_t kFootnoteSeparatorBit = 1;
constexpr uint8_t kEndnoteSeparatorBit = 2;

struct TSectionReportWriter
{
    TDoc &Doc;
    const std::vector<TSection *> &Sections;
    int32_t Index;
    const TSectionReportSettings &Settings;
    QString Out;

    const TSection &Section() const { return *Sections[size_t(Index)]; }
    // Mirror margins and odd and even pages are kept in the first section.
    const TPageSetup &FirstSetup() const;
    bool BottomAligned(const TSection &section) const;
    // "Section %d" linked to highlight that section.
    QString SectionLink(int32_t index) const;
    static QString Change(int32_t link);
    static QString CheckBox(int32_t link, bool ticked);
};

void AppendHeadersFooters(TSectionReportWriter &writer);
