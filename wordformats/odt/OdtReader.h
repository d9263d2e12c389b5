#pragma once
// The reader of OpenDocument text packages (ODT): the loading driver runs it for format 3.
#include "files/TLoadContext.h"

// False when the file is not a package the reader can open; a package it cannot read
// fails by ReaderFailure.
bool ReadOdtFile(TLoadContext &context);
