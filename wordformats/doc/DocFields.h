#pragma once
// The fields of a DOC story: the begin, separator and end marks build the document's
// fields from their codes, with the field type the story's field table gives at the
// begin's CP. A field begun inside another field's code is not made; its result goes
// with the outer code.
#include "platform/StringTypes.h"
#include "wordformats/doc/DocReadState.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DocTextWalk;

// Deeper field begins are read as text, so hostile nesting stays bounded.
constexpr size_t kMaxDocOpenFields = 64;

class DocFields
{
public:
    explicit DocFields(DocReadState &state) : state_(state) {}

    // A new story: its field table (may be empty) and whether it is the header story.
    void StartStory(std::string plcfFld, bool headerStory);
    // Fields still open end with their story.
    void EndStory(DocTextWalk &walk);
    // Handles a field mark (19, 20, 21); false for any other character.
    bool Mark(char16_t c, int64_t cp, DocTextWalk &walk);
    // Takes the character into the open code; false when it belongs to the text.
    bool TakeCodeChar(char16_t c);
    // Whether a table of contents or a SHAPE field is open.
    bool InToc() const { return tocs_ > 0; }
    bool InShapeField() const;
    // How many fields are open, those past the nesting limit too.
    size_t Depth() const { return open_.size() + uncounted_; }

private:
    struct Open
    {
        ObjectHandle field = kNoHandle;
        bool inCode = true;
        bool separated = false; // the file gave the field a result, empty or not
        bool toc = false;
        int64_t beginCp = 0;
        int64_t dataLocation = 0; // of the begin character: a form field's data
        WideString code;
        const void *par = nullptr; // the paragraph its result began in
        int32_t length = 0;        // and that paragraph's length then
    };

    uint8_t TypeAt(int64_t cp) const;
    bool OuterInCode() const;
    void Begin(int64_t cp, int64_t dataLocation);
    void Separate(DocTextWalk &walk);
    void End(DocTextWalk &walk);
    ObjectHandle Create(const Open &open, uint8_t type);
    void AppendSymbolResult(const Open &open, DocTextWalk &walk);
    void CloseField(const Open &open, DocTextWalk &walk);

    DocReadState &state_;
    std::string plc_;
    bool headerStory_ = false;
    std::vector<Open> open_; // innermost last
    size_t uncounted_ = 0;   // begins past the nesting limit
    size_t tocs_ = 0;
};
