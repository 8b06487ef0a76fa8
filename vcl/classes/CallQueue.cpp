/*
 * Keeps one program-wide, first-in first-out list of functions, each tagged with a pointer that is
 * compared but not followed.
 */
#include "vcl/classes/CallQueue.h"

#include <deque>
#include <utility>

namespace vcl {

namespace {

struct TQueuedCall {
    const void* Key;
    std::function<void()> Call;
};

std::deque<TQueuedCall>& Queue() {
    static std::deque<TQueuedCall> queue;
    return queue;
}

} // namespace

void QueueCall(const void* Key, std::function<void()> Call) {
    Queue().push_back({Key, std::move(Call)});
}

void RemoveQueuedCalls(const void* Key) {
    std::erase_if(Queue(), [Key](const TQueuedCall& c) { return c.Key == Key; });
}

bool HasQueuedCalls() { return !Queue().empty(); }

bool CheckSynchronize() {
    if (Queue().empty()) return false;
    // Moved out and popped before it runs, so the call may itself queue or remove calls without
    // disturbing the function being executed.
    std::function<void()> call = std::move(Queue().front().Call);
    Queue().pop_front();
    call();
    return true;
}

} // namespace vcl
