#pragma once
// The "Plain Text Files" dialog's rules on the pair "TxtEncoding"/"TxtLineEnd": either
// Save As shows the "File Conversion" dialog (a negative encoding) or it always uses the
// chosen encoding and line ends.
#include <cstdint>

class PlainTextFilesModel
{
public:
    PlainTextFilesModel(int32_t encoding, int32_t lineEnd);

    bool ShowsDialog() const { return showsDialog_; }
    void SetShowsDialog(bool shows) { showsDialog_ = shows; }
    // The list and the line-end box are enabled only for the fixed choice.
    bool FixedChoiceEnabled() const { return !showsDialog_; }

    int32_t ListEncoding() const { return listEncoding_; }
    void SelectEncoding(int32_t encoding);
    int32_t LineEnd() const { return lineEnd_; }
    void SelectLineEnd(int32_t lineEnd);

    // OK: "show" stores encoding -1 and keeps the stored line end.
    void Store(int32_t &encoding, int32_t &lineEnd) const;

private:
    bool showsDialog_;
    int32_t listEncoding_;
    int32_t lineEnd_;
    int32_t storedLineEnd_;
};
