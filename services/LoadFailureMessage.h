#pragma once
// The message that tells the user why a document file could not be opened.
struct TLoadResult;

// Shows the load's failure, when it has one to tell (a cancelled load has none).
void ReportLoadFailure(const TLoadResult &result);
