#pragma once
// The rules of the style name dialog without its window: the active document's style
// names, sorted, with their descriptions, the entry a typed name picks, and the OK check
// (an empty name means "no style" and is accepted).
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

class TDoc;

// What OK tells the user, in the model's words; the view shows it.
struct StyleNameQuestions
{
    // Why OK cannot close: the style typed is not in the document.
    std::function<void(const AnsiString &refusal)> refuse;
};

class StyleNameModel
{
public:
    struct Entry
    {
        WideString Name; // the display name
        AnsiString Description;
    };

    explicit StyleNameModel(const TDoc &doc);

    const std::vector<Entry> &Entries() const { return entries_; }
    // The entry whose name is exactly text; -1 when none is.
    int32_t EntryOf(const WideString &text) const;
    // Whether OK may close with name; otherwise the refusal has been told.
    bool CheckOk(const WideString &name, const StyleNameQuestions &questions) const;

private:
    std::vector<Entry> entries_;
};
