#pragma once
// What happens at given CPs of a DOC file's stories, beside the characters: note
// references in the main text and note texts in the note stories become linked fields,
// the entries of the header PLC become the sections' header and footer fields, and
// bookmarks begin and end.
#include "wordformats/doc/DocFib.h"
#include "wordformats/doc/DocReadState.h"

#include <cstdint>
#include <string>
#include <vector>

class DocTextWalk;

// The blocks the events come from, as read from the table stream.
struct TDocStoryBlocks
{
    std::string footnoteRefs, footnoteTexts, endnoteRefs, endnoteTexts;
    std::string headers;
    std::string bookmarkNames, bookmarkStarts, bookmarkEnds;
};

class DocStories
{
public:
    DocStories(DocReadState &state, const DocFib &fib, TDocStoryBlocks blocks);

    // One kind-1 field per bookmark, named from the name table.
    void ReadBookmarks();
    // Completes a Word 6 header PLC from the DOP's and each section's presence bits,
    // clears the note-separator bits of default separators and drops the separator
    // entries.
    void NormalizeHeaders(int32_t dopHeaderBits, const std::vector<int32_t> &sectionBits);
    // A story's events, from its start to its end CP.
    void StartStory(TDocStory story);
    // Before the character at cp (deleted: it carries the deleted-revision mark).
    void Before(int64_t cp, bool deleted, DocTextWalk &walk);
    // After the character at cp: a note reference's end, or, when the reference mark
    // begins a field, after that field's end.
    void After(int64_t cp, DocTextWalk &walk);
    // The events at the story's end; the index of the story's last paragraph to keep
    // (-1: keep all).
    int32_t EndStory(DocTextWalk &walk);
    // The index of the story's first paragraph to keep: the separator stories before
    // the first header go.
    int32_t KeepFrom() const { return keepFrom_; }

private:
    // At one CP a bookmark starts before any ends, so that an empty bookmark's end finds it
    // begun.
    enum class Kind
    {
        HeaderEntry,
        NoteText,
        BookmarkStart,
        BookmarkEnd,
        NoteReference
    };
    struct Event
    {
        int64_t cp;
        Kind kind;
        int32_t index;
        bool operator<(const Event &other) const
        {
            return cp != other.cp ? cp < other.cp : kind < other.kind;
        }
    };

    void Run(const Event &event, bool deleted, DocTextWalk &walk);
    void NoteReference(int32_t j, bool deleted, DocTextWalk &walk);
    void NoteText(int32_t j, DocTextWalk &walk);
    void HeaderEntry(int32_t i, DocTextWalk &walk);
    void EndHeaderField(DocTextWalk &walk);
    size_t BookmarkEndIndex(size_t start) const;
    void BookmarkStart(int32_t i, DocTextWalk &walk);
    void BookmarkEnd(int32_t j, DocTextWalk &walk);
    void AddPlcEvents(const std::string &plc, size_t dataSize, int64_t base, Kind kind,
                      bool lastToo);

    DocReadState &state_;
    const DocFib &fib_;
    TDocStoryBlocks blocks_;
    std::vector<int32_t> headerCps_;
    TDocStory story_ = dsMain;
    int64_t start_ = 0;
    int64_t end_ = 0;
    std::vector<Event> events_;
    size_t next_ = 0;
    // Per note class (footnotes, endnotes): the references read (kNoHandle for a deleted
    // one) and the note texts made.
    std::vector<ObjectHandle> refs_[2];
    std::vector<ObjectHandle> texts_[2];
    ObjectHandle pendingRefEnd_ = kNoHandle;
    int64_t pendingRefCp_ = -1;
    size_t pendingRefDepth_ = 0; // the fields open where the reference began
    ObjectHandle headerField_ = kNoHandle;
    int32_t headerFirstPar_ = 0;
    int32_t keepThrough_ = -1;
    int32_t keepFrom_ = -1;
    std::vector<ObjectHandle> bookmarks_;
    std::vector<int32_t> bookmarkEnds_; // each bookmark's end index, -1 until known
};
