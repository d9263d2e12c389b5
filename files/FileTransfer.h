#pragma once
// Copying and moving whole files the way backups and "Move file" need them: the target
// is replaced only by a complete copy, and a copy keeps the source's modification time.
#include "platform/StringTypes.h"

// Replaces target by a copy of source; false when either could not be used.
bool CopyFileKeepingTime(const WideString &source, const WideString &target);
// Renames source over target, or across file systems copies it and deletes the source.
// The system's error code (errno) when it failed, else 0.
int MoveFileReplacing(const WideString &source, const WideString &target);
