// Calls to make once the work at hand is done: the message loop makes them, one
// at a time and in order, before it handles the next message.
#pragma once

#include <functional>

namespace vcl {

// Key lets whoever queued a call withdraw it, as an object going away does.
void QueueCall(const void* Key, std::function<void()> Call);
void RemoveQueuedCalls(const void* Key);
bool HasQueuedCalls();
// Makes the oldest queued call; false when there was none. The call leaves the
// queue first, so an exception from it passes to the caller and it is not made again.
bool CheckSynchronize();

} // namespace vcl
