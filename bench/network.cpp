// Network engine: messages per second and bytes per second through loopback TCP against the
// message size, and what PollEvents costs the main thread each frame when nothing arrives.
//
// Two sessions in this process: the host listens on 127.0.0.1 and polls its events on this
// thread (the session layer's mode); the client sends synchronously on a blocking socket.

#include "Network_Session.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {

std::atomic<std::int64_t> g_received{0};

bool CountMessages(Network::NetworkEvent* event) {
    if (event->kind == Network::EventMessageReceived) g_received.fetch_add(1, std::memory_order_relaxed);
    return true;
}

bool Ignore(Network::NetworkEvent*) { return true; }

struct SessionDeleter {
    void operator()(Network::Qor_Session* session) const { delete session; }
};
using Session = std::unique_ptr<Network::Qor_Session, SessionDeleter>;

Session StartSession(Network::NetworkCallback callback) {
    Session session(new Network::Qor_Session());
    if (!session->Start("bench", "", false, callback, 0, false, 0, 0, 1)) return nullptr;
    return session;
}

// One iteration sends a batch of messages of state.range(0) bytes (header included) and polls
// the host until all have been delivered to its callback.
void BM_LoopbackTcpThroughput(benchmark::State& state) {
    const std::int32_t messageSize = static_cast<std::int32_t>(state.range(0));
    const std::int32_t payloadSize = messageSize - Network::kHeaderSize;
    const std::int64_t batch = std::clamp<std::int64_t>((256 * 1024) / messageSize, 16, 16384);
    Session host = StartSession(&CountMessages);
    Session client = StartSession(&Ignore);
    const Network::SocketAddress loopback("127.0.0.1", 0);
    Network::SocketAddress listener;
    if (host == nullptr || client == nullptr || !host->Listen(loopback, 8) ||
        !host->GetSocketAddress(Network::KeyListener, listener) ||
        client->CreateSocket(3, Network::SocketTypeTcp, loopback, 0, Network::OptionNoDelay) == nullptr ||
        !client->Connect(3, listener)) {
        state.SkipWithError("cannot connect on loopback");
        return;
    }
    const std::vector<unsigned char> payload(static_cast<std::size_t>(payloadSize), 0x5A);
    g_received = 0;
    std::int64_t expected = 0;
    for (auto _ : state) {
        for (std::int64_t i = 0; i < batch; ++i) {
            if (!client->Send(3, 1, payload.data(), payloadSize, &listener, nullptr)) {
                state.SkipWithError("send failed");
                return;
            }
        }
        expected += batch;
        while (g_received.load(std::memory_order_relaxed) < expected) host->PollEvents(5, 0);
    }
    state.SetItemsProcessed(state.iterations() * batch);
    state.SetBytesProcessed(state.iterations() * batch * messageSize);
    state.counters["batch"] = static_cast<double>(batch);
}
BENCHMARK(BM_LoopbackTcpThroughput)
    ->RangeMultiplier(4)
    ->Range(16, 64 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One frame's poll with no traffic, with the session layer's limits (5 ms, idle 3 ms) and with
// none: wall time per frame, and CPU time of the polling thread.
void BM_PollEventsIdleFrame(benchmark::State& state) {
    Session session = StartSession(&Ignore);
    if (session == nullptr) {
        state.SkipWithError("no session");
        return;
    }
    const std::uint32_t timeLimit = static_cast<std::uint32_t>(state.range(0));
    const std::uint32_t idleLimit = static_cast<std::uint32_t>(state.range(1));
    for (auto _ : state) session->PollEvents(timeLimit, idleLimit);
}
BENCHMARK(BM_PollEventsIdleFrame)->Args({5, 3})->Args({0, 0})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
