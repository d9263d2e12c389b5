#pragma once
// The program's Revove Zedu only when it has been made: asking through this never loads the
// bank from its file.
class TRevoveZedu;

// nullptr while the clipboard manager or its bank is not there.
TRevoveZedu *MadeRevoveZedu();
