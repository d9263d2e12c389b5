#pragma once
// A node of a compiled search pattern. The program's find and replace tokens are roots:
// their members are the compiled sequence, groups are kind-0 members, and the matcher
// keeps its per-attempt state (counts, limits, matched text) in the nodes themselves.
#include "platform/StringTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

enum TTokenKind : uint8_t
{
    tkSequence = 0, // a root or a group
    tkChar = 1,
    tkSet = 2,
    tkNegatedSet = 3,
    tkBackReference = 4,
    tkWordStart = 5,
    tkWordEnd = 6,
    tkParStart = 7,
};

constexpr int32_t kUnboundedCount = 0x7FFFFFFF;
constexpr int32_t kNoSplit = INT32_MIN;

// TToken::Compile modes.
constexpr uint8_t kCompileFind = 0;
constexpr uint8_t kCompileReplace = 1;

class TToken
{
public:
    uint8_t Kind = tkSequence;
    bool Greedy = false;
    bool Exhausted = false;
    bool Exact = false; // written as a ^-code: compared exactly whatever the options say
    int32_t Count = 0;
    int32_t Min = 1;
    int32_t Max = 1;
    int32_t Limit = kUnboundedCount;
    int32_t BeginPar = 0, BeginOffset = 0, EndPar = 0, EndOffset = 0;
    std::vector<std::unique_ptr<TToken>> Tokens;
    std::vector<TToken *> Groups; // roots: groups by closing bracket, not owned
    uint16_t Code = 0;
    std::vector<uint32_t> Ranges; // low 16 bits first code, high 16 bits last code
    std::vector<uint8_t> RangeExact;
    // Sets: each character's answer once the matcher has met it (bit 0 known and bit 1
    // the answer without Exact match, bits 2 and 3 with it).
    mutable std::vector<uint8_t> SetAnswers;
    int32_t GroupNumber = 0; // back references: index into Groups, -1 the found text
    bool Referenced = false;
    bool Consumed = false;
    int32_t FirstSplit = kNoSplit;
    int32_t SecondSplit = kNoSplit;

    bool IsBoundary() const { return Kind >= tkWordStart; }
    bool IsAnyChar() const;
    // Compiles text from the 1-based pos into this token; pos ends behind the last
    // character read. On failure FindTokens().ErrorText holds the message, or stays empty
    // for the silent failures.
    bool Compile(const WideString &text, int32_t &pos, bool wildcards, uint8_t mode, int32_t depth);
    // Count min(min - 1, 0), limit free, not exhausted; a sequence resets its members.
    void ResetMatch();
    void AddRange(uint16_t first, uint16_t last, bool exact);

    // The tokens of the found part: [first, end) of Tokens.
    int32_t FoundPartFirst() const { return FirstSplit == kNoSplit ? 0 : FirstSplit; }
    int32_t FoundPartEnd() const;
};

struct TFindTokens
{
    TToken Find;
    TToken Replace;
    AnsiString ErrorText;        // the message of the last failed compilation
    bool DefaultPattern = false; // the pattern in use stands for an empty text
    bool SkipHyphens = false;    // optional hyphens in the text are invisible
    uint32_t FindCompiles = 0;   // find patterns compiled so far: a kept compilation is stale
};

// Start-up: the program's two tokens, empty.
void CreateFindTokens();
TFindTokens &FindTokens();

// True for codes 20-24 and codes above 32 that are letters or digits.
bool IsPatternWordChar(uint16_t code);
