#include "layout/HyphenationEngine.h"

namespace {

class NoPatterns : public HyphenationEngine
{
public:
    bool HasPatterns(int32_t) const override { return false; }
    std::vector<int32_t> BreakPoints(std::u16string_view, int32_t) override { return {}; }
};

NoPatterns noPatterns;
HyphenationEngine *installed = nullptr;

} // namespace

void SetHyphenationEngine(HyphenationEngine *engine)
{
    installed = engine;
}

HyphenationEngine &GetHyphenationEngine()
{
    return installed ? *installed : noPatterns;
}
