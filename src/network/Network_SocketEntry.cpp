/*
 * Manages one session socket's resources. Open creates and binds the handle through a
 * SocketBackend, and EnsureBuffer replaces the receive or send buffer when it is too small.
 * CreateMutexes must succeed before AddUse, ReleaseUse or GetUseCount, since all three lock
 * inUseMutex. When that lock fails they change nothing, or read the count unguarded.
 */
#include "Network_SocketEntry.h"

#include "Network_SocketBackend.h"

namespace Network {

SocketEntry::SocketEntry(PAL::ThreadManager& threads) : threads_(&threads) {}

SocketEntry::~SocketEntry() {
    FreeMessage(receiveBuffer);
    FreeMessage(sendBuffer);
}

bool SocketEntry::Open(SocketBackend& backend, std::int32_t socketType, const SocketAddress& bindAddress) {
    if (handle != -1) return true;
    const int opened = backend.OpenSocket(socketType);
    if (opened < 0) return false;
    // A failed bind closes the new handle, so handle stays -1 and a later Open starts over.
    if (backend.Bind(opened, bindAddress.address) != 0) {
        backend.CloseSocket(opened);
        return false;
    }
    // Reads back the port the system chose when the bind asked for port 0. The text is refreshed
    // only when that read works.
    if (backend.GetLocalAddress(opened, localAddress.address) == 0) localAddress.UpdateText();
    handle = opened;
    type = socketType;
    return true;
}

bool SocketEntry::EnsureBuffer(std::uint32_t size, Buffer which) {
    unsigned char*& buffer = which == ReceiveBuffer ? receiveBuffer : sendBuffer;
    std::uint32_t& capacity = which == ReceiveBuffer ? receiveCapacity : sendCapacity;
    if (size <= capacity && buffer != nullptr) return true;
    FreeMessage(buffer);
    // A 0-byte request still allocates 1 byte but records capacity 0, so a later 0-byte request
    // finds a non-null buffer and keeps it.
    buffer = NewMessage(size == 0 ? 1 : size);
    capacity = size;
    return true;
}

bool SocketEntry::CreateMutexes() {
    receiveMutex = threads_->CreateMutex(0);
    sendMutex = threads_->CreateMutex(0);
    inUseMutex = threads_->CreateMutex(0);
    return receiveMutex != nullptr && sendMutex != nullptr && inUseMutex != nullptr;
}

void SocketEntry::DestroyMutexes() {
    if (receiveMutex != nullptr) threads_->DestroyMutex(receiveMutex);
    if (sendMutex != nullptr) threads_->DestroyMutex(sendMutex);
    if (inUseMutex != nullptr) threads_->DestroyMutex(inUseMutex);
    // Nulling the pointers makes a second call do nothing.
    receiveMutex = nullptr;
    sendMutex = nullptr;
    inUseMutex = nullptr;
}

void SocketEntry::AddUse() {
    if (!threads_->LockMutex(inUseMutex)) return;
    ++inUse;
    threads_->UnlockMutex(inUseMutex);
}

void SocketEntry::ReleaseUse() {
    if (!threads_->LockMutex(inUseMutex)) return;
    --inUse;
    threads_->UnlockMutex(inUseMutex);
}

std::int32_t SocketEntry::GetUseCount() {
    if (!threads_->LockMutex(inUseMutex)) return inUse;
    const std::int32_t count = inUse;
    threads_->UnlockMutex(inUseMutex);
    return count;
}

} // namespace Network
