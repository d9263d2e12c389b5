// The rule every corpus test follows: a missing corpus folder or file fails the test that
// needs it unless QM_ALLOW_MISSING_CORPUS allows skipping; one that is there passes.
#include "tests/support/Corpus.h"

#include <gtest/gtest-spi.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr char kAllowVariable[] = "QM_ALLOW_MISSING_CORPUS";

// The variable set (or unset, for nullptr) while the object lives.
class ScopedAllowance
{
public:
    explicit ScopedAllowance(const char *value)
    {
        if (const char *was = std::getenv(kAllowVariable))
            was_ = was;
        if (value)
            setenv(kAllowVariable, value, 1);
        else
            unsetenv(kAllowVariable);
    }
    ~ScopedAllowance()
    {
        if (was_)
            setenv(kAllowVariable, was_->c_str(), 1);
        else
            unsetenv(kAllowVariable);
    }

private:
    std::optional<std::string> was_;
};

TEST(CorpusRule, AMissingCorpusFailsUnlessSkippingIsAllowed)
{
    const fs::path missing = CorpusFolder("rtf") / "no-such-document.rtf";
    struct Case
    {
        const char *allow;
        bool fails;
    } cases[] = {{nullptr, true}, {"", true}, {"0", true}, {"1", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.allow ? c.allow : "unset");
        ScopedAllowance allowance(c.allow);
        if (c.fails)
            EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(CorpusPresent(missing)), "no corpus at");
        else
            EXPECT_FALSE(CorpusPresent(missing));
    }
}

TEST(CorpusRule, AFolderOrAFileThatIsTherePasses)
{
    ScopedAllowance allowance(nullptr);
    EXPECT_TRUE(CorpusPresent(fs::path(QM_TEST_DATA_DIR)));
    EXPECT_TRUE(CorpusPresent(fs::path(QM_TEST_DATA_DIR) / "typing-letter.rtf"));
}

} // namespace
