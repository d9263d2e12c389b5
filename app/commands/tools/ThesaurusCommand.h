#pragma once
// The Thesaurus command: the selected word (or the word at the caret) looked up in the
// thesaurus of its language and replaced by the word the user inserts.
class TDoc;

void ThesaurusCommand(TDoc &doc);
