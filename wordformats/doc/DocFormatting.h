#pragma once
// The formatting in force while a DOC file's text is read: the paragraph and character
// runs found in the formatted disk pages, combined with the paragraph's style and the
// piece's modifier into the paragraph attributes and character attributes that enter
// the document, and the character codes emitted for them.
#include "document/TPar.h"
#include "wordformats/doc/DocCharProps.h"
#include "wordformats/doc/DocParProps.h"
#include "wordformats/doc/DocPropertyLists.h"

#include <optional>
#include <string_view>
#include <vector>

class DocFormatting
{
public:
    explicit DocFormatting(DocReadState &state);

    // The property list of a new paragraph run (a PAPX) or character run (a CHPX).
    void SetParRun(std::string_view papx);
    void SetCharRun(std::string_view chpx);
    // Rebuilds the paragraph and/or character formatting from the runs, the style and
    // the piece's modifier.
    void Reset(bool par, bool chars, std::string_view modifier);
    // The pictures' scale, which only the piece's modifier gives.
    void ResetPictureScale(std::string_view modifier);

    // The paragraph attributes into par; a paragraph with text keeps its page break.
    void StoreParAttrs(TPar &par) const;
    // Codes for the attributes that changed since the last emission.
    void EmitChanges(TPar &par);
    // Codes for the attributes in force: into an empty paragraph (a story's first, or
    // one just begun) those that differ from the defaults, into a paragraph with text
    // those that changed since the last emission.
    void EmitInto(TPar &par);
    // A paragraph's list set its style mid-paragraph: its character codes become the
    // new style's.
    void RewriteStyleCodes(TPar &par);

    const TDocParProps &Par() const { return cur_; }
    bool Deleted() const;
    // The character attributes in force and one of the values kept beside them.
    const TCharAttrs &Chars() const { return chars_; }
    int32_t Extra(TDocCharExtra extra) const { return extras_[extra]; }
    int32_t CodePage() const { return codePage_; }
    const TDocPictureScale &PictureScale() const { return pictureScale_; }

private:
    const TCharAttrs &StyleChars(int32_t style);
    void ResetChars(std::string_view modifier);
    void ApplyFontHint();
    int32_t CharSetOfFont(int32_t font) const;

    DocReadState &state_;
    TDocParProps parRun_;
    TDocCharProps charRun_;
    TDocParProps cur_;
    TDocParProps scratchPar_;
    TCharAttrs chars_{};
    TWordCharExtras extras_{};
    TCharAttrs emitted_{};
    TCharAttrs defaults_{};
    int32_t codePage_;
    TDocPictureScale pictureScale_;
    std::vector<std::optional<TCharAttrs>> styleChars_;
};
