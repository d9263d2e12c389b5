#pragma once
// The text of a document project (".qdpr"): one entry per line, CR LF between lines, each
// an optional "*" (the document to activate), a path in the settings' relocatable form and
// an optional "!r" (opened read-only). Written as UTF-8 with a byte-order mark only when a
// path is not ASCII; read as UTF-8 after a mark or when the bytes are valid UTF-8, else in
// the ANSI code page. Control bytes other than CR and LF mean the file is no project.
#include "platform/StringTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kMaxProjectEntries = 100;

struct ProjectEntry
{
    WideString Path;
    bool Activate = false;
    bool ReadOnly = false;
    bool operator==(const ProjectEntry &) const = default;
};

// The file's bytes for entries.
std::string EncodeProjectText(const std::vector<ProjectEntry> &entries);
// The entries of the file at projectPath holding bytes, at most 100, each path expanded and
// taken from the project's folder when it names no folder; nothing when the bytes are no
// project text.
std::optional<std::vector<ProjectEntry>> DecodeProjectText(std::string_view bytes,
                                                           const WideString &projectPath);
// A moved project: when some entry is missing and every entry's file name lies in the
// project's folder, every entry is taken from there.
void RelocateProjectEntries(std::vector<ProjectEntry> &entries, const WideString &projectPath,
                            const std::function<bool(const WideString &)> &exists);
