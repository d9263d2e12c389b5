#pragma once
// Installs an edited style list. The first run also styles the document's paragraphs
// again through the editing layer, recorded in a nested operation that undo and redo
// replay; the record then holds the list it replaced.
#include "document/styles/TFormatStyleListInfo.h"
#include "document/undo/TOperation.h"
#include "document/undo/TSubOperation.h"

#include <functional>
#include <memory>

class TFormatStyleListOperation : public TSubOperation
{
public:
    using TSubOperation::TSubOperation;
    void Execute() override;
    void Apply() override;

    // Records the re-styling into the open nested operation; the document already holds
    // the new list, oldStyles the one it replaced.
    using Restyler =
        std::function<void(TDoc &doc, TFormatStyleListInfo &info, const TStyleList &oldStyles)>;

    std::unique_ptr<TOperation> Nested;
    bool Executed = false;
    std::unique_ptr<TFormatStyleListInfo> Info;
    Restyler Restyle;

private:
    void SwapStyleLists();
    void RequestUIUpdates();
};
