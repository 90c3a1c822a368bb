#pragma once
// The main thread's message pump and the quit request that ends the main loop.

namespace PAL {

// Takes every pending event and hands window events to their PAL::Window. Returns false as
// soon as it takes the quit request (the events behind it stay queued), true once the queue
// is empty. Keyboard events are not turned into text.
bool PumpMessages();

// Queues the quit request behind the pending events.
void PostQuit();

} // namespace PAL
