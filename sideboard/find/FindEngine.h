#pragma once
// The search machinery behind the Find/Replace dialog and the find commands: compiling
// the two patterns with their messages, the scope, the walk over start positions, Find
// Next with the wrap question, Replace, Replace All and Find & Select All.
#include "document/TTextPos.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TCompoundFragment;
class TDoc;
class FindUi;

// Selections of Find & Select All stop at this many ranges.
constexpr int32_t kMaxSelectedHits = 32767;

struct TFindResult
{
    bool Found = false;
    TTextRange FoundPart{};
    TTextRange WholeMatch{}; // context parts included
    TTextPos Stop{};         // the found part's end, else where the walk stopped
    bool CutOff = false;     // an attempt at Stop ran past the deadline
};

// What a search beside the user's own (the selection matches, the find panel's hits)
// brings in place of the program's settings and the document's scope.
struct TOwnSearch
{
    const TCompoundFragment *Scope = nullptr; // the ranges searched
    bool Exact = false;
    bool WithFindFormat = false; // the find format's conditions apply
};

struct TFindWalk
{
    int32_t Deadline = 0; // tick after which the walk stops between paragraphs; 0 none
    int32_t Total = 0;    // paragraphs of the progress meter
    bool Progress = false;
    TTextPos Bound{};  // backward searches: tokens may not start at or behind it
    bool Idle = false; // never pumps messages
    bool Forward = true;
    const TOwnSearch *Own = nullptr; // nullptr: the program's settings and the scope
};

bool CompileFindPattern(FindUi &ui, bool silent);
bool CompileReplacePattern(FindUi &ui);
void SetUpSearchScope(TDoc &doc);
// Walks start positions from start (moved to where the walk stopped).
TFindResult FindFrom(TDoc &doc, TTextPos &start, const TFindWalk &walk, FindUi *ui);

// The user-level operations on the document; each reads the program's search settings.
void FindNext(TDoc &doc, FindUi &ui);
void Replace(TDoc &doc, FindUi &ui, bool noFindNext);
// false when Esc cancelled it; count receives the occurrences found or replaced.
bool FindOrReplaceAll(TDoc &doc, FindUi &ui, bool replaceAll, bool silent, int32_t &count);

// Puts "\" before each wildcard operator when wildcards are on.
WideString EscapeForWildcards(const WideString &text);
// The text of the range in the search-code form: special characters as their ^-codes.
WideString SearchCodeText(TDoc &doc, const TTextRange &range);
