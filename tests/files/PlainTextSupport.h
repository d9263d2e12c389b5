#pragma once
// Plain text in tests: a file command host that records the "File Conversion" questions of
// opening and answers them, and the main text as one string of paragraph texts.
#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "files/FileCommandHost.h"

#include <string>
#include <vector>

class TextQuestionHost : public FileCommandHost
{
public:
    ScopedService<FileCommandHost> installed_{FileCommandHostSlot(), *this};

    const FileCommandSettings &Settings() const override { return settings; }
    bool ShowTextConversionDialogForOpening(TTextOpeningRequest &request) override
    {
        preselected.push_back(request.Encoding);
        if (answer == kCancel)
            return false;
        if (answer != kKeep)
            request.Encoding = answer;
        return true;
    }

    static constexpr int32_t kKeep = -2;   // OK on the preselected entry
    static constexpr int32_t kCancel = -3; // Cancel
    FileCommandSettings settings;
    int32_t answer = kKeep;
    std::vector<int32_t> preselected; // one per question asked
};

// The main text's paragraphs, each as its plain text (special characters as their kind),
// joined by "|".
inline std::u16string MainTextOf(const TDoc &doc)
{
    std::u16string text;
    for (int32_t i = 0; i < doc.MainCount(); ++i) {
        const TPar &par = *doc.ParagraphAt(i);
        ScopedPlainText plain(par);
        if (i > 0)
            text += u'|';
        text.append(plain.Text(), static_cast<size_t>(par.Length()));
    }
    return text;
}
