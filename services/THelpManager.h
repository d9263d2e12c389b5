#pragma once
// The online help: help ids of dialogs, commands and hot keys map to pages of the help
// on the product web server (the HELPINDEX table), opened in the web browser, at most one
// page every 3000 ms so that a repeated F1 opens one page. Without a web server address
// there is no help.
#include "forms/TFormEx.h"
#include "foundation/OpenUrlOrFile.h"

#include <functional>
#include <optional>

constexpr int64_t kHelpPageIntervalMs = 3000;

class THelpManager : public HelpTopics
{
public:
    struct Services
    {
        std::function<AnsiString()> baseAddress; // the product web server's; empty: none
        std::function<bool()> frenchPack;        // the French language pack is in use
        LinkOpeningServices links;
        std::function<void(const UserMessage &)> showFailure;
    };

    explicit THelpManager(Services services);

    bool Available() const { return !services_.baseAddress().empty(); }
    // The page of a help id; nothing for an id the index lacks.
    void ShowHelp(int32_t helpId);
    void ShowContents();
    // The page of a topic, the start page for an empty one.
    void OpenTopic(const AnsiString &topic);
    // The address of a topic's page.
    AnsiString TopicAddress(const AnsiString &topic) const;

    void OpenHelpTopic(uint32_t helpContext) override;

private:
    Services services_;
    std::optional<int64_t> lastOpened_;
};

// The topic of a help id in the help index; empty when it has none.
AnsiString HelpTopicOf(int32_t helpId);
