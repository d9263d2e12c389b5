#pragma once
// Undo records of document-wide settings and of list definitions: each exchanges the
// stored value with the live one.
#include "document/TAutoList.h"
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/undo/TSubOperation.h"

#include <cstdint>
#include <memory>

// Swaps the document's properties.
class TChangeDocPropsOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    TDocProps Props;
};

// Swaps the document's default language.
class TChangeDefLangOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    int32_t Language = 0;
};

// Swaps the hyphenation options and drops every paragraph's lines.
class TChangeHyphOptionsOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    THyphenationSettings Options;
};

// Swaps the label character format of one list level.
class TFormatListLevelOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    ObjectHandle List = kNoHandle;
    int32_t Level = 0;
    TCharAttrs Format{};
};

// Exchanges a document list's definition with the stored one.
class TFormatAutoListOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Apply() override;

    ObjectHandle List = kNoHandle;
    std::unique_ptr<TAutoList> Definition;
};
