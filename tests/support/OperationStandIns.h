#pragma once
// Stand-ins for the program's answers to operations that tests read back: edit options
// the test sets, and the messages the operations showed. Each installs itself for its
// lifetime.
#include "document/EditOptions.h"
#include "document/OperationMessages.h"

#include <cstdint>
#include <vector>

class SettableEditOptions : public EditOptions
{
public:
    uint32_t EditFlags() const override { return flags; }
    void SetEditFlags(uint32_t value) override { flags = value; }

    uint32_t flags = kDefaultEditFlags;

private:
    ScopedService<EditOptions> installed_{EditOptionsSlot(), *this};
};

class RecordedOperationMessages : public OperationMessages
{
public:
    void ShowInfoMessage(int32_t id) override { shown.push_back(id); }
    void ShowFailure(const UserMessage &failure) override { failures.push_back(failure); }

    std::vector<int32_t> shown;
    std::vector<UserMessage> failures;

private:
    ScopedService<OperationMessages> installed_{OperationMessagesSlot(), *this};
};
