#pragma once
// The Document Properties dialog: the eight text properties of a document (title,
// subject, author, manager, company, category, keywords, comments), each at most 2048
// characters, edited in place of a TDocProps.
#include "forms/TFormEx.h"

#include <array>

class QLineEdit;
class QPlainTextEdit;
struct TDocProps;

constexpr int kDocPropertyMaxLength = 2048;

class TDocPropertiesForm : public TFormEx
{
public:
    explicit TDocPropertiesForm(const TDocProps &props, QWidget *owner = nullptr);

    // Title, subject, author, manager, company, category, keywords.
    std::array<QLineEdit *, 7> Edits{};
    QPlainTextEdit *CommentsMemo;

    // Writes all eight back.
    void CopyTo(TDocProps &props) const;
};

// Edits props in place; whether OK was chosen.
bool ShowDocPropertiesDialog(TDocProps &props);
