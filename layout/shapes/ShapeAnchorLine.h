#pragma once
// The laid-out line that holds a shape's anchor.
class TLine;
class TShape;

// nullptr when the anchor's paragraph is not laid out.
TLine *AnchorLineOf(const TShape &shape);
