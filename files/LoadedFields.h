#pragma once
// Fields made while a file is read: an instruction read from the file is cleaned, its
// type found from its first word, its foreign switch words put in English, and the
// field started in the paragraph being read.
#include "document/fields/DropCapRecord.h"
#include "files/TLoadContext.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>

// Kind 255: the type comes from the code's first word.
constexpr uint8_t kFieldTypeFromCode = 255;
// Instructions longer than this are no field any real document holds; their field is
// not made and the result is read as plain text.
constexpr size_t kMaxFieldInstruction = 65536;

// The new field, begun in the paragraph being read; kNoHandle when the code is empty or
// its keyword unknown, or for an index entry or table of contents when skipIndexAndToc
// is set or the text goes into a header or footer.
ObjectHandle NormalizeFieldCode(std::u16string_view code, uint8_t kind, bool skipIndexAndToc,
                                TLoadContext &context);
// The code with every French, German or Spanish switch word outside quotes in English.
WideString TranslateFieldSwitchWords(std::u16string_view code);
// Takes the field's begin code out of the paragraph being read and the field out of the
// open fields.
void LoaderDropField(ObjectHandle field, TLoadContext &context);
// Appends the field's end code to the paragraph, before its paragraph mark when it has
// one.
void AppendFieldEndAtParEnd(TPar &par, ObjectHandle field);
// A check-box form field keeps its state outside its text, so it has no result in the
// file; the reader gives it a ballot box, crossed when it is checked.
bool IsCheckBoxField(const TDoc &doc, ObjectHandle field);
void LoaderAppendCheckBox(bool checked, TLoadContext &context);
// The text of the paragraph being read becomes a drop cap with the record's settings and,
// when the paragraph's line spacing is exact, that height; the caller keeps the paragraph
// open, so the next one's text joins it.
void LoaderMakeDropCap(DropCapRecord record, TLoadContext &context);
