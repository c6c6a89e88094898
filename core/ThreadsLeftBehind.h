#pragma once

// A thread that the program had to leave running at its end, stuck in a call to
// a print or speech server, could wake into the teardown of the libraries it is
// using. Whoever leaves one notes it; main() then ends the process without
// tearing it down.
void NoteThreadLeftBehind();
bool AnyThreadLeftBehind();
