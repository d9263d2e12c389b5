#pragma once
// Making, changing and removing drop caps (ocApplyDropCap), and keeping one alive while the
// replace operation rewrites its letters.
#include "document/TCharAttrs.h"
#include "document/TOperationCode.h"
#include "document/TTextPos.h"
#include "document/fields/DropCapRecord.h"
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <optional>
#include <vector>

class TDoc;

// Settings of ocApplyDropCap: the record, where the unset values below keep what a drop cap
// being changed has.
constexpr uint8_t kDropCapUnsetByte = 0xFF;
constexpr int16_t kDropCapUnsetDistance = INT16_MIN;

// The drop caps ocApplyDropCap without settings removes: those starting in the selected
// ranges, or the caret paragraph's.
std::vector<ObjectHandle> SelDropCaps(TDoc &doc);

struct TApplyDropCapRequest
{
    static constexpr TOperationCode kCode = ocApplyDropCap;
    const std::vector<ObjectHandle> *Fields = nullptr;
    const DropCapRecord *Settings = nullptr;
    WideString Face{};
};

// ocApplyDropCap. fields: the drop caps to change (nil or empty: the selection's paragraphs);
// settings nil removes the selection's drop caps; face empty keeps the current font.
void ApplyDropCap(TDoc &doc, const std::vector<ObjectHandle> *fields, const DropCapRecord *settings,
                  const WideString &face);
// Makes or changes the drop cap of paragraph par; false when it may have none.
bool DropCapOnParagraph(TDoc &doc, int32_t par, const DropCapRecord &settings,
                        const WideString &face);
// The letters stay and take the format of the text after them.
void RemoveDropCap(TDoc &doc, ObjectHandle field);
void RemoveSelectedDropCaps(TDoc &doc);

// A drop cap taken off around a replacement and put back after it.
struct PendingDropCap
{
    int32_t Par = 0;
    int32_t End = 0;
    DropCapRecord Record;
    TCharAttrs Format;
};
// Before a replacement starting at start: removes the drop cap the range starts in.
std::optional<PendingDropCap> SuspendDropCap(TDoc &doc, const TTextPos &start);
void RestoreDropCap(TDoc &doc, const std::optional<PendingDropCap> &pending);

void RegisterDropCapOperations();
