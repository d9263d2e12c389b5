#pragma once
// The indents of a document's list levels, as style resolution asks for them.
#include "document/styles/ResolveStyleFormat.h"

class TDoc;

class DocListIndents : public TListIndentSource
{
public:
    explicit DocListIndents(const TDoc &doc) : doc_(doc) {}
    int32_t LevelCount(int32_t list) const override;
    TListLevelIndents LevelIndents(int32_t list, int32_t level) const override;

private:
    const TDoc &doc_;
};
