/*
 * Runs periodic UDP announcements for a session. StartBroadcast opens a broadcast socket, builds
 * the message and starts a thread that sends it every interval. SetBroadcastData swaps the payload
 * under the broadcast mutex while that thread runs. StopBroadcast asks the thread to stop and
 * waits on the exit condition until broadcastExited_ is set. It then deletes the shared
 * Qor_Broadcast_Data under the sockets write lock. Bytes 4 to 7 of the message hold its total
 * length, header included, and both the thread and the setter rely on it.
 */
#include "Network_Broadcast.h"

#include "Network_Session.h"

#include <cstring>

namespace Network {

Qor_Broadcast_Data::Qor_Broadcast_Data(Qor_Session& owner, SocketEntry* entry, PAL::Mutex* lock,
                                       unsigned char* frame, std::int32_t intervalMs)
    : session(&owner), socket(entry), mutex(lock), message(frame), interval(intervalMs) {}

// The data owns its mutex and message buffer and releases both here.
Qor_Broadcast_Data::~Qor_Broadcast_Data() {
    session->threads_->DestroyMutex(mutex);
    FreeMessage(message);
}

std::uint32_t BroadcastAddress(std::uint32_t local, std::int32_t scope) {
    const std::uint32_t host = ntohl(local);
    std::uint32_t destination = 0xFFFFFFFFu;
    if (scope == 1) destination = host | 0x000000FFu;
    if (scope == 2) destination = host | 0x0000FFFFu;
    if (scope == 3) destination = host | 0x00FFFFFFu;
    return htonl(destination);
}

bool Qor_Session::StartBroadcast(std::int32_t port, std::int32_t scope, std::int32_t intervalMs,
                                 std::int32_t messageId, const void* data, std::int32_t length,
                                 std::int32_t priority) {
    // Only one broadcast per session, and only while the session runs.
    if (broadcast_ != nullptr || !running_) return false;
    if (port < 0 || port > 65535 || intervalMs < 0 || length < 0 || length > kMaxMessageSize - kHeaderSize ||
        (length > 0 && data == nullptr)) {
        return false;
    }
    SocketEntry* const socket = CreateSocket(KeyBroadcast, SocketTypeUdp, SocketAddress(), 0,
                                             OptionBroadcast | OptionReuseAddress | OptionNonBlocking);
    if (socket == nullptr) return false;
    unsigned char* message = BuildMessage(messageId, data, length);

    // The local network's broadcast address is the interface's own (it need not end in .255).
    // An interface without broadcast (loopback, point-to-point) reaches only this machine: the
    // announcement then goes to the local address itself.
    std::uint32_t target = localAddress_.GetIPv4();
    if (localCanBroadcast_) {
        // The interface's own broadcast address is used only for scope 1 and only when it is
        // known; wider scopes are computed.
        target = scope == 1 && localBroadcast_ != 0 ? localBroadcast_ : BroadcastAddress(target, scope);
    }
    SocketAddress destination;
    destination.SetIPv4(target);
    destination.SetPort(static_cast<std::uint16_t>(port));
    destination.UpdateText();

    Qor_Broadcast_Data* created = nullptr;
    if (threads_->WriteLock(socketsLock_)) {
        socket->peerAddress = destination;
        PAL::Mutex* const mutex = threads_->CreateMutex(0);
        if (mutex != nullptr) {
            created = CORE_NEW Qor_Broadcast_Data(*this, socket, mutex, message, intervalMs);
            // Ownership passes to the data, and clearing the local stops the failure path from
            // freeing the buffer twice.
            message = nullptr;
            broadcast_ = created;
        }
        threads_->UnlockRWLock(socketsLock_);
    }
    if (created != nullptr) {
        // Cleared before the thread exists so that StopBroadcast waits for its exit signal.
        broadcastExited_ = false;
        broadcastThread_ = threads_->CreateThread(&Qor_Session::BroadcastThreadMain, nullptr, created, priority, false);
    }
    // Undoes the partial setup: unpublishes and deletes the data, frees a message not handed over
    // and closes the socket.
    if (broadcastThread_ == nullptr) {
        broadcastExited_ = true;
        if (created != nullptr && threads_->WriteLock(socketsLock_)) {
            broadcast_ = nullptr;
            delete created;
            threads_->UnlockRWLock(socketsLock_);
        }
        FreeMessage(message);
        CloseSocket(KeyBroadcast, false);
        return false;
    }
    return true;
}

bool Qor_Session::SetBroadcastData(const void* data, std::uint32_t length) {
    if (broadcast_ == nullptr || length > static_cast<std::uint32_t>(kMaxMessageSize - kHeaderSize) ||
        (length > 0 && data == nullptr)) {
        return false;
    }
    Qor_Broadcast_Data& broadcast = *broadcast_;
    if (!threads_->LockMutex(broadcast.mutex)) return false;
    const std::int32_t total = static_cast<std::int32_t>(length) + kHeaderSize;
    // Compares with the message's current length, not a separate capacity, so a larger payload
    // always gets a new buffer that keeps the first four bytes.
    if (total > ReadInt32(broadcast.message + 4)) {
        unsigned char* const grown = NewMessage(static_cast<std::size_t>(total));
        WriteInt32(grown, ReadInt32(broadcast.message));
        FreeMessage(broadcast.message);
        broadcast.message = grown;
    }
    // The thread sends exactly this many bytes from its next send on.
    WriteInt32(broadcast.message + 4, total);
    if (length > 0) std::memcpy(broadcast.message + kHeaderSize, data, length);
    threads_->UnlockMutex(broadcast.mutex);
    return true;
}

void Qor_Session::BroadcastThreadMain(PAL::Thread* thread) {
    Qor_Broadcast_Data* const data = static_cast<Qor_Broadcast_Data*>(thread->GetData());
    Qor_Session* const session = data->session;
    PAL::ThreadManager& threads = *session->threads_;
    const unsigned interval = static_cast<unsigned>(data->interval);
    for (;;) {
        // The mutex is held across the send so that SetBroadcastData cannot replace the buffer
        // while it is being sent.
        if (threads.LockMutex(data->mutex)) {
            if (!thread->ShouldContinue()) {
                threads.UnlockMutex(data->mutex);
                break;
            }
            const SocketEntry* const socket = data->socket;
            if (socket->handle >= 0 && data->message != nullptr) {
                // A failed send is tried again at the next interval.
                session->backend_.SendTo(socket->handle, data->message,
                                         static_cast<std::size_t>(ReadInt32(data->message + 4)),
                                         socket->peerAddress.address, true);
            }
            threads.UnlockMutex(data->mutex);
        } else if (!thread->ShouldContinue()) {
            break;
        }
        // Sleeps outside the lock, and a stop request ends the sleep early.
        PAL::ThreadManager::Sleep(interval, thread);
    }
    // The session may free everything as soon as exitMutex_ is released.
    PAL::Mutex* const exitMutex = session->exitMutex_;
    if (!threads.LockMutex(exitMutex)) return;
    // Set under exitMutex_ so that StopBroadcast, which checks the flag under the same mutex,
    // cannot miss the signal.
    session->broadcastExited_ = true;
    threads.SignalCondition(session->exitCondition_, true);
    threads.UnlockMutex(exitMutex);
}

void Qor_Session::StopBroadcast() {
    if (broadcastThread_ == nullptr) return;
    if (threads_->LockMutex(exitMutex_)) {
        // The stop is requested while holding exitMutex_, so the thread's exit signal waits at its
        // own lock until WaitCondition releases the mutex.
        threads_->StopThread(broadcastThread_, false);
        // The loop absorbs spurious wake-ups; a failed wait gives up waiting.
        while (!broadcastExited_) {
            if (!threads_->WaitCondition(exitCondition_, exitMutex_)) break;
        }
        threads_->UnlockMutex(exitMutex_);
    }
    broadcastThread_ = nullptr;
    // The data is freed only after the thread has reported its exit, or after the wait failed.
    if (threads_->WriteLock(socketsLock_)) {
        delete broadcast_;
        broadcast_ = nullptr;
        threads_->UnlockRWLock(socketsLock_);
    }
}

} // namespace Network
