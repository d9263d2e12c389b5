#pragma once
// The model of the dialog "Convert Between Keyboard Layouts": the installed layouts by the
// names of their languages, the layout wrongly used (source) and the one meant
// (destination). The two sides never name the same layout.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TLayoutManager;

class KeyLayoutChoiceModel
{
public:
    KeyLayoutChoiceModel(std::vector<WideString> names, int32_t source, int32_t destination);
    // The layouts of the manager, shown by their languages.
    static std::vector<WideString> LayoutNames(const TLayoutManager &layouts);

    const std::vector<WideString> &Names() const { return names_; }
    int32_t Source() const { return source_; }
    int32_t Destination() const { return destination_; }

    // A side that takes the other side's layout moves that side to the first other layout.
    void ChooseSource(int32_t index);
    void ChooseDestination(int32_t index);

private:
    int32_t FirstOtherThan(int32_t index) const;

    std::vector<WideString> names_;
    int32_t source_;
    int32_t destination_;
};
