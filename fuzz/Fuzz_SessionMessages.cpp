// Feeds arbitrary payloads to the network session's message handlers as a peer could send them.
// Input: byte 0 picks the side (a host with one remote player, a joined client, or a client
// listening for announcements) and the socket key, byte 1 the message id; the rest is the
// payload. No socket is opened: the side is put in its role directly, and whatever it would send
// goes nowhere. Every message is read within its payload, whatever the lengths it states.

#include "Brackwell_GameObject.h"
#include "Brackwell_Network.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>

namespace {

// The remote player's address on the host side, and the host's on the client side (the any
// address: the client is put in its role without one).
Network::SocketAddress PeerAddress() { return Network::SocketAddress("127.0.0.1", 4000); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = [] {
        Fuzz::SilenceMessageBoxes();
        return true;
    }();
    (void)silenced;
    if (size < 2) return 0;
    const int side = data[0] % 3;
    const std::int32_t messageId = data[1] % 20;
    const unsigned char* const payload = data + 2;
    const std::int32_t length = static_cast<std::int32_t>(size - 2);

    Brackwell::QorNet net;
    // A template, so that snapshot and creation entries naming "ball" get past the name.
    net.AddBaseNetObject(new Brackwell::GameObject, "ball");
    if (side == 0) {
        net.SetSessionRole(true, true);
        const Core::Pointer<Brackwell::QorPlayer> peer(
            new Brackwell::QorPlayer("peer", false, false, PeerAddress()));
        peer->SetID(2);
        net.GetAllPlayers()->AddPlayer(peer.Get());
        const std::int32_t key = (data[0] / 3) % 2 == 0 ? Brackwell::KeyListener : Brackwell::KeyHostUdp;
        // Join requests come from a new connection; the rest from the player's.
        const Network::SocketAddress from =
            messageId == Brackwell::MessageJoinRequest ? Network::SocketAddress("127.0.0.1", 4001) : PeerAddress();
        net.HandleMessage(key, messageId, payload, length, from);
    } else if (side == 1) {
        net.SetSessionRole(true, false);
        const std::int32_t key = (data[0] / 3) % 2 == 0 ? Brackwell::KeyToHost : Brackwell::KeyClientUdp;
        // Twice: the first message may be the snapshot after which creation and sync count.
        net.HandleMessage(key, messageId, payload, length, Network::SocketAddress());
        net.HandleMessage(key, Brackwell::MessageSyncNetObject, payload, length, Network::SocketAddress());
    } else {
        net.HandleMessage(Brackwell::KeyDiscovery, messageId, payload, length, Network::SocketAddress());
        for (const Brackwell::QorBroadcast& session : net.GetKnownSessions()) {
            if (session.hostName.size() > static_cast<std::size_t>(length)) __builtin_trap();
        }
    }
    return 0;
}
