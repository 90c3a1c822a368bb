/*
 * Support code for network session tests. NetBall is a game object registered by name; its full
 * network record carries an optional identity and its position, and its sync record carries only
 * its position. SessionGame logs join requests, joins, departures and messages, and turns down
 * players whose names are in refused. SessionFixture installs its own socket backend for its
 * lifetime, builds levels that add a "ball" base object once the network engine has started, and
 * runs frames until a condition holds or a deadline passes. The free helpers build byte strings
 * for the wire and read frames from a raw TCP peer; each frame is an id and a total length, 4
 * bytes each, followed by its payload.
 */
#include "NetworkSessionSupport.h"

#include "Brackwell_Layer.h"
#include "Brackwell_Level.h"
#include "Core_Clock.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace SessionTest {

// ---- NetBall ----

Core::Object* NetBall::Create() { return new (__FILE__, __LINE__) NetBall; }

// Registered under "NetBall", so a ball can be created by that name.
CORE_REGISTER_CLASS("NetBall", &NetBall::Create);

Brackwell::GameObject* NetBall::Clone() { return new (__FILE__, __LINE__) NetBall(*this); }

// Three int32 values come first: 1 when an identity exists and 0 when not, then its owner and
// number, or zeros; then x and y.
void NetBall::NetworkSave(Core::File* file) {
    const Brackwell::NetObjectID* const identity = GetNetObjectId();
    const std::int32_t fields[3] = {identity != nullptr ? 1 : 0, identity != nullptr ? identity->owner : 0,
                                    identity != nullptr ? identity->number : 0};
    file->WriteValue(fields);
    file->WriteValue(GetPositionX());
    file->WriteValue(GetPositionY());
}

void NetBall::NetworkLoad(Core::File* file) {
    std::int32_t fields[3] = {};
    float x = 0.0f;
    float y = 0.0f;
    // All five values are read before anything changes, so a short record leaves the ball as it
    // was.
    if (!file->ReadValue(fields) || !file->ReadValue(x) || !file->ReadValue(y)) return;
    if (fields[0] != 0) SetNetObjectId(new (__FILE__, __LINE__) Brackwell::NetObjectID(fields[1], fields[2]));
    SetPositionXY(x, y);
    SetReceivedPose(Math::Point2D(x, y), 0.0f);
}

// Only the position goes into a sync.
void NetBall::NetworkSyncSend(Core::File* file) {
    file->WriteValue(GetPositionX());
    file->WriteValue(GetPositionY());
}

void NetBall::NetworkSyncReceive(Core::File* file) {
    float x = 0.0f;
    float y = 0.0f;
    // A sync sets only the received pose, never the position itself, and only when both values
    // were read.
    if (file->ReadValue(x) && file->ReadValue(y)) SetReceivedPose(Math::Point2D(x, y), 0.0f);
}

// ---- SessionGame ----

namespace {

// A null player is named "?".
std::string Named(const char* what, const Brackwell::QorPlayer* player) {
    return std::string(what) + " " + (player != nullptr ? player->GetName().c_str() : "?");
}

} // namespace

// Every request is logged before it is checked; refusal goes by exact name, and a null player is
// never refused.
bool SessionGame::OnPlayerJoinRequest(Brackwell::QorPlayer* player) {
    log.push_back(Named("request", player));
    for (const std::string& name : refused) {
        if (player != nullptr && name == player->GetName().c_str()) return false;
    }
    return true;
}

void SessionGame::OnPlayerJoined(Brackwell::QorPlayer* player) { log.push_back(Named("player joined", player)); }

void SessionGame::OnPlayerLeft(Brackwell::QorPlayer* player) { log.push_back(Named("player left", player)); }

void SessionGame::OnTextMessage(Brackwell::QorPlayer* player, const Core::String& text) {
    log.push_back("text " + std::string(text.c_str()) + " from " + (player != nullptr ? player->GetName().c_str() : "?"));
}

void SessionGame::OnDataMessage(Brackwell::QorPlayer* player, std::int32_t value, std::uint32_t size,
                                const unsigned char*) {
    log.push_back("data " + std::to_string(value) + " " + std::to_string(size) + " from " +
                  (player != nullptr ? player->GetName().c_str() : "?"));
}

// Only an exact match of a whole log entry counts.
bool SessionGame::Logged(const std::string& entry) const {
    for (const std::string& e : log) {
        if (e == entry) return true;
    }
    return false;
}

// ---- the fixture ----

SessionFixture::SessionFixture() {
    // The backend that was in place before is kept, and the destructor puts it back.
    previous_ = Network::SetSocketBackend(&backend_);
    // Levels take their names from the factory's list, or "x" past its end; a ball base object is
    // added only when the game exists and its network engine has started.
    harness_.factory->builder = [this](std::uint32_t index) {
        Brackwell::Level* const level =
            FrameworkTest::MakePlainLevel(index < harness_.factory->names.size() ? harness_.factory->names[index] : "x");
        Brackwell::QorNet* const net = game_ != nullptr ? game_->GetNetworkEngine() : nullptr;
        if (net != nullptr && net->IsStarted()) net->AddBaseNetObject(new (__FILE__, __LINE__) NetBall, "ball");
        return level;
    };
}

SessionFixture::~SessionFixture() {
    // The game is shut down before the socket backend is put back, and it is then dropped.
    if (harness_.game) harness_.game->Shutdown();
    harness_.game = nullptr;
    Network::SetSocketBackend(previous_);
}

SessionGame& SessionFixture::StartGame(std::uint32_t level) {
    game_ = &harness_.Start<SessionGame>(level);
    // Real time: the session's announcements and time-outs run on the network's own clock.
    game_->SetClock([] { return Core::GetTime(); });
    return *game_;
}

bool SessionFixture::RunUntil(const std::function<bool()>& predicate, double seconds) {
    // Core::GetTime counts milliseconds here, so 2 seconds gives an end 2000 later; the predicate
    // is checked before each frame, so one that already holds returns true without running a
    // frame.
    const double end = Core::GetTime() + seconds * 1000.0;
    while (!predicate()) {
        if (Core::GetTime() >= end) return false;
        harness_.RunFrames(1);
    }
    return true;
}

bool SessionFixture::ReceiveFrom(NetworkTest::RawTcp& peer, std::int32_t messageId, Bytes& payload, double seconds) {
    const double end = Core::GetTime() + seconds * 1000.0;
    while (Core::GetTime() < end) {
        // Frames run until the peer's socket has data, with the time left given back in seconds;
        // one frame is then read, and a frame with another id is skipped, its payload overwritten
        // by the next.
        if (!RunUntil([&peer] { return Readable(peer.Handle()); }, (end - Core::GetTime()) / 1000.0)) return false;
        std::int32_t id = -1;
        if (!ReadFrame(peer, id, payload)) return false;
        if (id == messageId) return true;
    }
    return false;
}

std::vector<Brackwell::GameObject*> SessionFixture::Balls() const {
    std::vector<Brackwell::GameObject*> out;
    // The objects named "ball" in layer 0; the list stays empty when there is no such layer.
    if (Brackwell::Layer* const layer = harness_.GetLayer(0)) layer->GetGameObjectsByName("ball", out);
    return out;
}

std::uint16_t FreeUdpPort() {
    // Binding to port 0 on loopback lets the system pick a free port, which getsockname then
    // reports; 0 is returned when any step fails, and the socket is closed in every case.
    const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    std::uint16_t port = 0;
    if (handle >= 0 && bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    if (handle >= 0) close(handle);
    return port;
}

// ---- wire forms ----

Bytes Int32(std::int32_t value) {
    // The value's bytes are copied in host byte order.
    Bytes bytes(sizeof(value));
    std::memcpy(bytes.data(), &value, sizeof(value));
    return bytes;
}

Bytes Zeroed(const char* text) {
    // The text's bytes followed by a terminating 0.
    Bytes bytes = NetworkTest::Text(text);
    bytes.push_back(0);
    return bytes;
}

// The id's four bytes, one byte for host, a raw sockaddr_in for loopback with the port in network
// order, and the name with its terminating 0.
Bytes Record(std::int32_t id, bool host, int port, const char* name) {
    Bytes bytes = Int32(id);
    bytes.push_back(host ? 1 : 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const unsigned char* const raw = reinterpret_cast<const unsigned char*>(&address);
    bytes.insert(bytes.end(), raw, raw + sizeof(address));
    const Bytes text = Zeroed(name);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

bool ReadFrame(NetworkTest::RawTcp& peer, std::int32_t& messageId, Bytes& payload, int timeoutMs) {
    const Bytes header = peer.ReceiveBytes(8, timeoutMs);
    // The header is 8 bytes: the message id and then the total length, which counts the header
    // itself.
    if (header.size() != 8) return false;
    std::int32_t total = 0;
    std::memcpy(&messageId, header.data(), 4);
    std::memcpy(&total, header.data() + 4, 4);
    // A total below 8 cannot cover its own header and is refused; otherwise total - 8 bytes of
    // payload are read, and the frame fails if fewer arrive within the timeout.
    if (total < 8) return false;
    payload = peer.ReceiveBytes(static_cast<std::size_t>(total - 8), timeoutMs);
    return payload.size() == static_cast<std::size_t>(total - 8);
}

bool Readable(int handle) {
    // A poll timeout of 0 checks the socket once and never waits.
    pollfd slot{handle, POLLIN, 0};
    return poll(&slot, 1, 0) > 0;
}

} // namespace SessionTest
