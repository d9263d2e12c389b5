#pragma once
// The spell check the Spellcheck command runs: every misspelled or doubled word of the
// selection (or from the caret to the end of its story) is selected in turn and shown in
// the spelling dialog; a change is one undoable replacement. Words on a spell checker's
// change list (Change All) are replaced without asking. A check of a selection offers the
// rest of the document, a check from the caret takes the part before it too, and the
// headers and footers are offered after the body. Text of no language is counted and
// passed over; when nothing else was checked the user is asked for its language.
#include "proofing/SpellingDialogModel.h"

#include <cstdint>
#include <optional>

class TDoc;

// What the check asks of the program: the spelling dialog, its questions and the closing
// message.
class InteractiveSpellcheckUi
{
public:
    virtual ~InteractiveSpellcheckUi() = default;
    // The dialog for the selected word; a change sets replacement.
    virtual TSpellAnswer AskWord(TSpellchecker &checker, const SpellingProblem &problem,
                                 WideString &replacement) = 0;
    virtual void Tell(const WideString &text) = 0;
    // A Yes/No question; Yes is true.
    virtual bool Confirm(const WideString & /*text*/) { return false; }
    // The language chooser ("Language") for text of no language; nothing on Cancel.
    virtual std::optional<int32_t> ChooseLanguage() { return std::nullopt; }
    // A word of a language without a spell checker is selected (once a language and run):
    // the download is offered or the lack told. True when a spell checker was installed.
    virtual bool OfferSpellchecker(int32_t /*language*/) { return false; }
};

struct InteractiveSpellcheckResult
{
    int32_t Changes = 0;
    bool Stopped = false;
    int32_t Words = 0;
    int32_t WithoutLanguage = 0; // words of no language, passed over
};

// "Quillmar has finished checking the current selection. Would you like to spellcheck the
// remainder of this document?" and its kin.
extern const char16_t kSpellRemainderQuestion[];
extern const char16_t kSpellHeaderFooterRemainderQuestion[];
extern const char16_t kSpellHeadersFootersQuestion[];
extern const char16_t kSpellOtherHeadersFootersQuestion[];
extern const char16_t kSpellNoLanguageText[];
extern const char16_t kSpellNoLanguageCaution[];

// singleWord: the check serves the one word of the spelling context menu (selected): no
// questions after it and no closing message.
InteractiveSpellcheckResult RunInteractiveSpellcheck(TDoc &doc, TSpellcheckManager &manager,
                                                     InteractiveSpellcheckUi &ui,
                                                     bool singleWord = false);
