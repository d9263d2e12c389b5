#pragma once
// The "Envelopes" command: the envelope dialog on the program's envelope settings.
void RunEnvelopesCommand();
