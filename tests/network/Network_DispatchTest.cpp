// The event dispatcher on its own: polling, one thread per event, and the delivery rule.

#include "Network_EventDispatcher.h"
#include "NetworkTestSupport.h"

#include <chrono>

namespace {

using namespace NetworkTest;
using Network::EventDispatcher;
using Network::NetworkEvent;

// What the test's delivery function saw.
struct Probe {
    // Counters that ProbeDeliver keeps: delivered counts finished deliveries, running counts those
    // in progress now, and mostRunning holds the highest value running has reached.
    std::atomic<int> delivered{0};
    std::atomic<int> running{0};
    std::atomic<int> mostRunning{0};
    std::atomic<bool> open{true}; // deliveries wait while false
    std::atomic<int> sleepMs{0};
    // FailingStarter refuses this many thread starts before it lets them through; starts counts
    // every attempt, refused or not.
    std::atomic<int> failStarts{0};
    std::atomic<int> starts{0};
};

// One probe for all tests, because ProbeDeliver and FailingStarter are plain function pointers
// with no context; SetUp resets it before each test.
Probe& TheProbe() {
    static Probe probe;
    return probe;
}

// Stands in for the delivery function: it records how many deliveries overlap, blocks while open
// is false, and frees the message buffer so that no event leaks.
void ProbeDeliver(NetworkEvent& event) {
    Probe& probe = TheProbe();
    const int now = ++probe.running;
    int most = probe.mostRunning.load();
    // On failure compare_exchange_weak reloads most, so the loop ends once the stored peak is at
    // least now; two deliveries at now 1 and 2 leave a peak of 2 in either order.
    while (now > most && !probe.mostRunning.compare_exchange_weak(most, now)) {
    }
    // Gives up after 5000 ms, so a test that never reopens the probe still finishes.
    WaitUntil([&] { return probe.open.load(); }, 5000);
    if (probe.sleepMs.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(probe.sleepMs.load()));
    event.FreeBuffer();
    // running drops before delivered rises, so deliveries already counted in delivered no longer
    // show in running.
    --probe.running;
    ++probe.delivered;
}

PAL::Thread* FailingStarter(PAL::ThreadManager& threads, PAL::Thread::Function run, PAL::Thread::Function onExit,
                            void* data) {
    ++TheProbe().starts;
    // fetch_sub returns the old value: with failStarts 3, the first three calls see 3, 2 and 1 and
    // refuse; later calls see 0 or less and start a real thread.
    if (TheProbe().failStarts.fetch_sub(1) > 0) return nullptr;
    return threads.CreateThread(run, onExit, data, 0, true);
}

// A message event whose id is key and whose payload is the single byte "x".
NetworkEvent Numbered(int key) {
    // A message, so that a lost event would show as a leak.
    return NetworkEvent::Make(Network::EventMessageReceived, nullptr, nullptr, key, nullptr, Network::SocketAddress(),
                              Network::BuildMessage(key, "x", 1), false);
}

class NetworkDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Probe& probe = TheProbe();
        probe.delivered = 0;
        probe.running = 0;
        probe.mostRunning = 0;
        probe.open = true;
        probe.sleepMs = 0;
        probe.failStarts = 0;
        probe.starts = 0;
    }
    Core::Initializer core_;
};

double MillisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(NetworkDispatchTest, PollWithoutEventsReturnsAfterTheIdleLimit) {
    EventDispatcher dispatcher;
    ASSERT_TRUE(dispatcher.Initialize(&ProbeDeliver, false, 0, 0, 0));
    std::int32_t dispatched = -1;
    std::int32_t remaining = 77;
    // With no events queued, Poll must still wait out at least 3 ms, and it leaves remaining at
    // its sentinel 77.
    const double elapsed = MillisecondsOf([&] { dispatcher.Poll(5, 3, &dispatched, &remaining); });
    EXPECT_GE(elapsed, 3.0);
    EXPECT_LT(elapsed, 1000.0);
    EXPECT_EQ(dispatched, 0);
    EXPECT_EQ(remaining, 77);
}

TEST_F(NetworkDispatchTest, PollDeliversForAtMostItsTimeLimit) {
    EventDispatcher dispatcher;
    ASSERT_TRUE(dispatcher.Initialize(&ProbeDeliver, false, 0, 0, 0));
    TheProbe().sleepMs = 1; // each delivery takes a millisecond or more
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(dispatcher.Post(Numbered(i)));
    std::int32_t dispatched = 0;
    std::int32_t remaining = 0;
    // Each delivery sleeps at least 1 ms, so only part of the ten are dispatched; whatever is left
    // stays queued and matches remaining.
    dispatcher.Poll(5, 3, &dispatched, &remaining);
    EXPECT_GE(dispatched, 1);
    EXPECT_LE(dispatched, 5);
    EXPECT_EQ(remaining, 10 - dispatched);
    EXPECT_EQ(dispatcher.GetQueuedCount(), remaining);
    TheProbe().sleepMs = 0;
    // With no sleep, this longer poll drains the rest.
    dispatcher.Poll(1000, 0, &dispatched, &remaining);
    EXPECT_EQ(TheProbe().delivered.load(), 10);
    EXPECT_EQ(remaining, 0);
    // Other modes are not polled.
    EventDispatcher threaded;
    // A thread-per-event dispatcher ignores Poll; a null remaining pointer is accepted.
    ASSERT_TRUE(threaded.Initialize(&ProbeDeliver, true, 0, 0, 1));
    threaded.Poll(5, 3, &dispatched, nullptr);
    EXPECT_EQ(dispatched, 0);
}

TEST_F(NetworkDispatchTest, ThreadPerEventRunsAtMostTheMaximumAtOnce) {
    EventDispatcher dispatcher;
    // At most two event threads; with the probe closed, two deliveries block and the third has to
    // stay queued.
    ASSERT_TRUE(dispatcher.Initialize(&ProbeDeliver, true, 2, 0, 1));
    EXPECT_EQ(dispatcher.GetMode(), EventDispatcher::ModeThreadPerEvent);
    TheProbe().open = false;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(dispatcher.Post(Numbered(i)));
    ASSERT_TRUE(WaitUntil([] { return TheProbe().running.load() == 2; }));
    // Leaves time for a third thread to start late, if the limit did not hold.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(TheProbe().running.load(), 2);
    EXPECT_EQ(dispatcher.GetRunningEventThreads(), 2);
    EXPECT_EQ(dispatcher.GetQueuedCount(), 1); // the third waits
    TheProbe().open = true;
    ASSERT_TRUE(WaitUntil([] { return TheProbe().delivered.load() == 3; }));
    // A peak of 2 shows that the third delivery only began after one of the first two ended.
    EXPECT_EQ(TheProbe().mostRunning.load(), 2);
    ASSERT_TRUE(WaitUntil([&] { return dispatcher.GetRunningEventThreads() == 0; }));
}

TEST_F(NetworkDispatchTest, EventThatGetsNoThreadWaitsForTheNextTry) {
    EventDispatcher dispatcher;
    dispatcher.SetThreadStarter(&FailingStarter);
    TheProbe().failStarts = 3;
    ASSERT_TRUE(dispatcher.Initialize(&ProbeDeliver, true, 1, 0, 1));
    ASSERT_TRUE(dispatcher.Post(Numbered(1)));
    ASSERT_TRUE(dispatcher.Post(Numbered(2)));
    ASSERT_TRUE(WaitUntil([] { return TheProbe().delivered.load() == 2; }));
    // 5 = three refused starts, then one successful start for each of the two events.
    EXPECT_EQ(TheProbe().starts.load(), 5); // three refused, then one per event
    ASSERT_TRUE(WaitUntil([&] { return dispatcher.GetRunningEventThreads() == 0; }));
    EXPECT_EQ(dispatcher.GetQueuedCount(), 0);
}

TEST_F(NetworkDispatchTest, StopWaitsUntilEveryEventThreadHasDelivered) {
    auto dispatcher = std::make_unique<EventDispatcher>();
    ASSERT_TRUE(dispatcher->Initialize(&ProbeDeliver, true, 4, 0, 1));
    TheProbe().open = false;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(dispatcher->Post(Numbered(i)));
    ASSERT_TRUE(WaitUntil([] { return TheProbe().running.load() >= 1; }));
    // The deliveries are let go only while Stop is already waiting for them.
    std::thread opener([&dispatcher] {
        WaitUntil([&dispatcher] { return dispatcher->IsStopping(); });
        TheProbe().open = true;
    });
    dispatcher->Stop();
    EXPECT_EQ(TheProbe().running.load(), 0);
    EXPECT_EQ(dispatcher->GetRunningEventThreads(), 0);
    // Events that had no thread when Stop began may still be queued; none is lost.
    EXPECT_EQ(TheProbe().delivered.load() + dispatcher->GetQueuedCount(), 3);
    opener.join();
    // A stopped dispatcher takes nothing; the poster keeps (and frees) the message.
    NetworkEvent late = Numbered(9);
    // Post fails after Stop, so the event keeps its buffer and the test frees it.
    EXPECT_FALSE(dispatcher->Post(late));
    late.FreeBuffer();
    // Delivers whatever Stop left queued, bringing the total to 3.
    dispatcher->DeliverRemaining();
    EXPECT_EQ(TheProbe().delivered.load(), 3);
    dispatcher.reset();
}

TEST(NetworkDeliveryRule, MessageBufferIsFreedUnlessTheCallbackKeepsIt) {
    // Static because the local struct's static callbacks cannot capture.
    static unsigned char* kept = nullptr;
    struct Callbacks {
        static bool Keep(NetworkEvent* event) {
            kept = event->buffer;
            return false;
        }
        static bool Release(NetworkEvent*) { return true; }
        static bool Refuse(NetworkEvent*) { return false; }
    };
    const Network::SocketAddress any;
    // Released (or no callback): the engine frees the buffer and clears the record.
    for (const Network::NetworkCallback callback : {&Callbacks::Release, Network::NetworkCallback{}}) {
        NetworkEvent event = NetworkEvent::Make(Network::EventMessageReceived, nullptr, callback, 1, nullptr, any,
                                                Network::BuildMessage(3, "abcd", 4), false);
        EXPECT_EQ(event.messageId, 3);
        // 12 = the 4 payload bytes plus the 8-byte header that BuildMessage puts in front of them.
        EXPECT_EQ(event.bufferLength, 12);
        EXPECT_EQ(event.payloadLength, 4);
        Network::DeliverEvent(event);
        EXPECT_EQ(event.buffer, nullptr);
        EXPECT_EQ(event.payload, nullptr);
        EXPECT_EQ(event.bufferLength, 0);
        EXPECT_EQ(event.payloadLength, 0);
    }
    // Kept: the callback owns it now.
    NetworkEvent event = NetworkEvent::Make(Network::EventMessageReceived, nullptr, &Callbacks::Keep, 1, nullptr, any,
                                            Network::BuildMessage(3, "abcd", 4), false);
    Network::DeliverEvent(event);
    // Keep returned false, so the buffer stays with the callback and the test frees it.
    EXPECT_EQ(event.buffer, kept);
    Network::FreeMessage(kept);
    // Other kinds: the result does not matter.
    NetworkEvent other = NetworkEvent::Make(Network::EventSocketClosed, nullptr, &Callbacks::Refuse, 1, nullptr, any,
                                            nullptr, false);
    Network::DeliverEvent(other);
    // Made without a message, the event has messageId -1 and no payload, whatever the callback
    // returns.
    EXPECT_EQ(other.messageId, -1);
    EXPECT_EQ(other.payload, nullptr);
}

} // namespace
