#pragma once
// Runs of "?" and "*" in a compiled find pattern. Each further "*" of a run multiplies the
// matcher's tries (every way of sharing the run's length among the stars is walked), so a
// run is rewritten to the one form that matches the same texts.
class TToken;

// Rewrites each run of single any-character tokens and lazy "*" tokens, within each part of
// the root and within each group, to its single ones and one "*": the "*" last when the run
// ends with one, else just before the last "?". A backward search bounds where each token
// starts, and only the run's last token can start last, so that token keeps its kind.
// "?@" and "?{n,}" take part in no run: they test the bound once for all they take. The
// root's first token stays as it is too: a leading "*" takes at most one character.
void CollapseAnyCharRuns(TToken &root);
