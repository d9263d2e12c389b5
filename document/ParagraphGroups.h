#pragma once
// Runs of paragraphs the editing layer works out: border groups, list labels, and the
// sentence around a position. Callers: the document as paragraph owner and its names.
// Required; the editing layer installs it.
#include "document/TTextPos.h"
#include "platform/ServiceSlot.h"

#include <cstdint>

class TDoc;

class ParagraphGroups
{
public:
    virtual ~ParagraphGroups() = default;

    // The run of neighbouring paragraphs (same cell, section, note or story) sharing the
    // paragraph's border set.
    virtual void GetBorderGroup(const TDoc &doc, int32_t index, int32_t &first, int32_t &last) = 0;
    virtual void UpdateListLabelsIfStale(TDoc &doc) = 0;
    // The sentence around pos.
    virtual TTextRange GetSentenceAt(const TDoc &doc, const TTextPos &pos) = 0;
};

ServiceSlot<ParagraphGroups> &ParagraphGroupsSlot();
ParagraphGroups &GetParagraphGroups();
