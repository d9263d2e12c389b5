#pragma once
// The program-wide owner of the default style set with which new documents start, and
// the binding of styles to the built-in ids by name.
#include "document/styles/TStyleList.h"

#include <cstdint>

class TStyleManager
{
public:
    // Builds the default list; arialFont is the font registry's entry of "Arial".
    explicit TStyleManager(int32_t arialFont);

    TStyleList &DefaultList() { return defaultList_; }
    const TStyleList &DefaultList() const { return defaultList_; }

    // Gives every style whose name is a built-in display or canonical name that id, the
    // canonical name and the display name; other styles become user styles.
    void BindBuiltInStyles(TStyleList &list) const;
    // While suspended, BindBuiltInStyles does nothing. Returns the previous state.
    bool SuspendBinding(bool suspend);

private:
    void BuildDefaultList(int32_t arialFont);
    TStyle &AddDefaultStyle(TBuiltInStyleId id, int32_t base, bool nextIsNormal);

    TStyleList defaultList_;
    bool bindingSuspended_ = false;
};

// The program's manager; start-up makes it once the font manager has registered Arial.
// Used before that (tools, tests), it is made with no font for Normal.
TStyleManager &StyleManager();
void CreateStyleManager(int32_t arialFont);
void DestroyStyleManager();
