#pragma once
// The DOC writer's property lists: character and paragraph attributes as SPRMs, border
// lines as Word's two border records, tab stop changes, and paragraph lists too large
// for a page moved to the Data stream.
#include "document/TBorderSet.h"
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "foundation/TTabTable.h"
#include "wordformats/doc/DocWriteState.h"

#include <cstdint>
#include <string>

// Paragraph lists longer than this go to the Data stream.
constexpr size_t kDocMaxFkpPapx = 480;
constexpr uint8_t kDocShdSize = 10;
constexpr uint32_t kDocWhite = 0x00FFFFFF; // passed over for highlights unless exact

// SPRMs for every set attribute, in the record's order.
std::string DocBuildChpx(const TDocWriter &writer, const TCharAttrs &attrs);
// The istd (when the style is set) and SPRMs for every set field; forStyle: the block is
// a style's own paragraph list, whose tab stops clear those of its bases.
std::string DocBuildPapx(const TDocWriter &writer, const TParAttrs &attrs, bool forStyle);

uint32_t DocBrc80(const TBorderLine &line);
// Outset and inset lines, which a BRC80 holds only as a neighbouring type.
bool DocBrc80LacksType(const TBorderLine &line);
void DocAppendBrcSprm(std::string &out, const TBorderLine &line, uint16_t sprm);
// A shading record (automatic foreground, the colour as background, no pattern) after
// its length byte, or without it.
void DocAppendShd(std::string &out, uint32_t color);
void DocAppendShdBody(std::string &out, uint32_t color);

// The stops deleted and added, behind a length byte that never passes 255: stops that
// do not fit are left out.
void DocAppendTabsOperand(std::string &out, const TTabTable &deleted, const TTabTable &added);

// A block above the limit keeps its istd and points into the Data stream, where its
// SPRMs are written once per save.
void DocMoveHugePapx(TDocWriter &writer, std::string &block);

// The written number of a document style (0 for an index outside the list).
int32_t DocStyleIstd(const TDocWriter &writer, int32_t docStyle);
