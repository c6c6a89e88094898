/*
 * A process-wide atomic flag, set from any thread and never cleared.
 */
#include "ThreadsLeftBehind.h"

#include <atomic>

namespace {

std::atomic<bool> leftBehind{false};

}  // namespace

void NoteThreadLeftBehind() {
    leftBehind = true;
}

bool AnyThreadLeftBehind() {
    return leftBehind;
}
