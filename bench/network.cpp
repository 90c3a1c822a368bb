// Network engine: messages per second and bytes per second through loopback TCP against the
// message size (beside plain sockets doing the same), what PollEvents costs the main thread
// each frame when nothing arrives, and how long a host that forwards every message to every
// other client takes to deliver it with 8, 16 and 32 clients.
//
// Two sessions in this process: the host listens on 127.0.0.1 and polls its events on this
// thread (the session layer's mode); the client sends synchronously on a blocking socket.

#include "Network_Session.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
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

// A plain blocking TCP client without send coalescing; -1 when it cannot connect.
int ConnectWithoutDelay(const sockaddr_in& to) {
    const int handle = socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    if (connect(handle, reinterpret_cast<const sockaddr*>(&to), sizeof(to)) == 0) return handle;
    close(handle);
    return -1;
}

// The same batches through a plain loopback TCP connection: the client sends each frame with
// one send(), a reader thread takes the stream apart frame by frame (header, then payload).
void BM_PlainTcpThroughput(benchmark::State& state) {
    const std::int32_t messageSize = static_cast<std::int32_t>(state.range(0));
    const std::int64_t batch = std::clamp<std::int64_t>((256 * 1024) / messageSize, 16, 16384);
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const int client = ConnectWithoutDelay(address);
    if (client < 0) {
        state.SkipWithError("cannot connect on loopback");
        return;
    }
    const int server = accept(listener, nullptr, nullptr);
    std::atomic<std::int64_t> received{0};
    std::thread reader([&] {
        std::vector<unsigned char> buffer(static_cast<std::size_t>(Network::kMaxMessageSize));
        for (;;) {
            unsigned char header[Network::kHeaderSize];
            if (recv(server, header, sizeof(header), MSG_WAITALL) != static_cast<long>(sizeof(header))) return;
            const std::int32_t total = Network::ReadInt32(header + 4);
            const long rest = total - Network::kHeaderSize;
            if (rest > 0 && recv(server, buffer.data(), static_cast<std::size_t>(rest), MSG_WAITALL) != rest) return;
            received.fetch_add(1, std::memory_order_relaxed);
        }
    });
    std::vector<unsigned char> frame(static_cast<std::size_t>(messageSize), 0x5A);
    Network::WriteFrame(frame.data(), 1, frame.data() + Network::kHeaderSize, messageSize - Network::kHeaderSize);
    std::int64_t expected = 0;
    for (auto _ : state) {
        for (std::int64_t i = 0; i < batch; ++i) {
            if (send(client, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<long>(frame.size())) {
                state.SkipWithError("send failed");
                break;
            }
        }
        expected += batch;
        while (received.load(std::memory_order_relaxed) < expected) std::this_thread::yield();
    }
    close(client);
    reader.join();
    close(server);
    close(listener);
    state.SetItemsProcessed(state.iterations() * batch);
    state.SetBytesProcessed(state.iterations() * batch * messageSize);
}
BENCHMARK(BM_PlainTcpThroughput)
    ->RangeMultiplier(4)
    ->Range(16, 64 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The forwarding host: every message from a connection goes to every other connection, as the
// session layer forwards a text to all players.
struct Forwarder {
    Network::Qor_Session* session = nullptr;
    std::vector<Network::SocketAddress> peers;
};
Forwarder g_forwarder;

bool Forward(Network::NetworkEvent* event) {
    Forwarder& host = g_forwarder;
    if (event->kind == Network::EventConnectionAccepted && !event->flag) host.peers.push_back(event->address);
    if (event->kind != Network::EventMessageReceived || host.session == nullptr) return true;
    for (const Network::SocketAddress& peer : host.peers) {
        if (!peer.Equals(event->address)) {
            host.session->Send(Network::KeyListener, event->messageId, event->payload, event->payloadLength, &peer,
                               nullptr);
        }
    }
    return true;
}

// state.range(0) clients each send a 32-byte text 20 times a second for 4 s; the host runs
// 60 frames a second, each polling for at most 5 ms with an idle limit of 3 ms (the session
// layer's limits) and sleeping out the rest of its 16.7 ms. Latency is from the send to the
// delivery at each other client.
void BM_ForwardLatency(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    constexpr double kRunMs = 4000.0;
    constexpr double kIntervalMs = 50.0;
    constexpr double kFrameMs = 1000.0 / 60.0;
    for (auto _ : state) {
        Session host = StartSession(&Forward);
        g_forwarder = Forwarder{host.get(), {}};
        Network::SocketAddress listener;
        if (host == nullptr || !host->Listen(Network::SocketAddress("127.0.0.1", 0), 64) ||
            !host->GetSocketAddress(Network::KeyListener, listener)) {
            state.SkipWithError("cannot listen on loopback");
            return;
        }
        std::vector<int> sockets;
        sockaddr_in to = listener.address;
        for (int i = 0; i < clients; ++i) {
            const int s = ConnectWithoutDelay(to);
            if (s < 0) {
                state.SkipWithError("cannot connect");
                return;
            }
            sockets.push_back(s);
        }
        while (static_cast<int>(g_forwarder.peers.size()) < clients) host->PollEvents(5, 3);

        std::atomic<bool> done{false};
        std::vector<double> latencies;
        std::int64_t sent = 0;
        std::thread players([&] {
            std::vector<std::vector<unsigned char>> streams(sockets.size());
            std::vector<pollfd> slots;
            for (int s : sockets) slots.push_back({s, POLLIN, 0});
            const double start = NowMs();
            std::vector<double> next(sockets.size());
            for (std::size_t i = 0; i < sockets.size(); ++i) next[i] = start + kIntervalMs * static_cast<double>(i) / clients;
            for (;;) {
                const double now = NowMs();
                if (now - start > kRunMs + 1000.0) break;
                for (std::size_t i = 0; i < sockets.size() && now - start < kRunMs; ++i) {
                    if (now < next[i]) continue;
                    next[i] += kIntervalMs;
                    unsigned char frame[32] = {};
                    const double stamp = NowMs();
                    Network::WriteFrame(frame, 10, nullptr, 0);
                    Network::WriteInt32(frame + 4, sizeof(frame));
                    std::memcpy(frame + 8, &stamp, sizeof(stamp));
                    if (send(sockets[i], frame, sizeof(frame), MSG_NOSIGNAL) == sizeof(frame)) ++sent;
                }
                if (poll(slots.data(), slots.size(), 1) <= 0) continue;
                for (std::size_t i = 0; i < slots.size(); ++i) {
                    if ((slots[i].revents & POLLIN) == 0) continue;
                    unsigned char buffer[65536];
                    const long count = recv(sockets[i], buffer, sizeof(buffer), MSG_DONTWAIT);
                    if (count <= 0) continue;
                    std::vector<unsigned char>& stream = streams[i];
                    stream.insert(stream.end(), buffer, buffer + count);
                    std::size_t at = 0;
                    const double arrived = NowMs();
                    while (stream.size() - at >= 32) {
                        double stamp = 0.0;
                        std::memcpy(&stamp, stream.data() + at + 8, sizeof(stamp));
                        latencies.push_back(arrived - stamp);
                        at += 32;
                    }
                    stream.erase(stream.begin(), stream.begin() + static_cast<long>(at));
                }
            }
            done = true;
        });
        while (!done) {
            const double frameStart = NowMs();
            host->PollEvents(5, 3);
            const double left = kFrameMs - (NowMs() - frameStart);
            if (left > 0.0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
        }
        players.join();
        g_forwarder = Forwarder{};
        for (int s : sockets) close(s);
        host.reset();
        std::sort(latencies.begin(), latencies.end());
        const auto at = [&](double q) {
            return latencies.empty() ? 0.0 : latencies[static_cast<std::size_t>(q * static_cast<double>(latencies.size() - 1))];
        };
        state.counters["p50_ms"] = at(0.50);
        state.counters["p99_ms"] = at(0.99);
        state.counters["max_ms"] = at(1.0);
        state.counters["delivered"] = static_cast<double>(latencies.size());
        state.counters["expected"] = static_cast<double>(sent * (clients - 1));
    }
}
BENCHMARK(BM_ForwardLatency)->Arg(8)->Arg(16)->Arg(32)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
