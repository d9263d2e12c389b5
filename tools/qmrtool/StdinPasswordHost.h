#pragma once
// The password of an encrypted document for qmrtool, read as one line from standard input
// (never from the command line, which other users can see). The line is read once and
// serves both opening and saving; a wrong one is not asked for again.
#include "files/EncryptionPasswords.h"
#include "files/FileCommandHost.h"

#include <cstdio>
#include <optional>

class StdinPasswordHost : public FileCommandHost
{
public:
    ~StdinPasswordHost() override
    {
        if (line_)
            WipeBytes(line_->data(), line_->size());
    }

    bool AskPasswordForOpening(const WideString &, AnsiString &password) override
    {
        if (asked_)
            return false;
        asked_ = true;
        return ReadLine(password);
    }

    bool AskPasswordForSaving(TDoc &doc) override
    {
        AnsiString password;
        if (!ReadLine(password))
            return false;
        SetDocumentPassword(doc, password);
        WipeBytes(password.data(), password.size());
        return true;
    }

private:
    bool ReadLine(AnsiString &password)
    {
        if (!line_) {
            line_.emplace();
            for (int c; (c = std::getchar()) != EOF && c != '\n';)
                line_->push_back(static_cast<char>(c));
            if (!line_->empty() && line_->back() == '\r')
                line_->pop_back();
        }
        password = *line_;
        return !password.empty();
    }

    std::optional<AnsiString> line_;
    bool asked_ = false;
};
