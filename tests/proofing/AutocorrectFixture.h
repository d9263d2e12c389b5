#pragma once
// A document in one language with the AutoCorrect manager installed over an empty
// settings file, typed into as the document window types.
#include "AutocorrectTestSettings.h"

#include "document/TInlineCode.h"
#include "document/TOperationCode.h"
#include "document/TPar.h"
#include "document/undo/EditStateFlags.h"
#include "editing/text/TextEditStateFlags.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/CharClasses.h"
#include "proofing/autocorrect/AutocorrectOperations.h"
#include "proofing/autocorrect/TAutocorrectManager.h"
#include "tests/editing/TextOpsFixture.h"

constexpr int32_t kDefaultAutocorrectFlags = 0x1BFF;

class AutocorrectTest : public TextOpsTest
{
protected:
    AutocorrectTest()
    {
        RegisterAutocorrectOperations();
        GetOptionsHolder().Autocorrect.Flags = kDefaultAutocorrectFlags;
    }
    ~AutocorrectTest() override { GetOptionsHolder().Autocorrect.Flags = savedFlags; }

    // An empty paragraph in the language, the caret in it.
    void Start(int32_t language)
    {
        Par("{22=" + std::to_string(language) + "}{23=2}");
        Caret(0, 0);
    }
    // Each character as the typing path sends it: ocTypeText, then ocAutoCorrectAfterTyping after a
    // word end.
    void TypeKeys(std::u16string_view keys)
    {
        for (char16_t ch : keys) {
            doc->PushStateFlagOn(sfKeepCallerLanguage);
            Type(std::u16string_view(&ch, 1));
            doc->PopStateFlag();
            if (IsWordSeparator(ch) || ch == u'\'') {
                TTextPos at = doc->Caret;
                Perform(*doc, TAutoCorrectAfterTypingRequest{ch, at});
            }
        }
    }
    // The paragraph's text with "^" before superscript and "_" before subscript characters.
    std::u16string Shown(int32_t parIndex = 0) const
    {
        const TPar &par = *doc->ParagraphAt(parIndex);
        std::u16string shown;
        for (int32_t at = 0; at + 1 < par.Length(); ++at) {
            TCharAttrs attrs;
            const_cast<TPar &>(par).GetCharFormatAt(at + 1, attrs);
            if (attrs[caVerticalPos] == 1)
                shown += u'^';
            else if (attrs[caVerticalPos] == 2)
                shown += u'_';
            shown += par.CharAt(at) == scNonBreakingSpace ? u'\u00A0' : par.CharAt(at);
        }
        return shown;
    }

    TestSettingsFolder folder;
    std::unique_ptr<TIniFile> store = folder.Read("");
    TAutocorrectManager manager{StoreOf(*store), 0x0409};
    ScopedService<TAutocorrectManager> installed{AutocorrectManagerSlot(), manager};
    int32_t savedFlags = GetOptionsHolder().Autocorrect.Flags;
};

constexpr int32_t kEnglish = 0x0409, kFrench = 0x040C, kSpanish = 0x0C0A;
