/*
 * Implements the checked byte streams and the object reference format on top of them. WriteObject
 * and ReadObject share one id table, filled by whichever direction meets an object first.
 * ReadObject also tracks which objects the current outermost read created, so that a failure
 * anywhere inside nested Loads releases all of them together. DiskFile wraps an fstream whose size
 * is measured once on open. MemoryFile reads from a growable byte buffer with a 32-bit read
 * position.
 */
#include "Core_File.h"

#include "Core_Path.h"

#include <algorithm>
#include <cstring>

namespace Core {

File::~File() { ResetObjectTable(); }

void File::ResetObjectTable() {
    // The maps are emptied before the references go: a destructor that reads from this stream
    // must find nothing half released.
    std::unordered_map<std::uint32_t, Entry> held;
    held.swap(objectsById_);
    idsByObject_.clear();
    idsOfCurrentRead_.clear();
    lastId_ = 0;
    // The old references are released only here, after every map is empty, and ids restart at 1
    // because lastId_ is 0.
    held.clear();
}

bool File::IsHeldOnlyByStream(const Object* object) const {
    // A count of 1 with the table's held pointer equal to the object means the table is the only
    // holder. Written objects have a null held, so they never qualify.
    if (object == nullptr || object->GetReferenceCount() != 1) return false;
    const auto id = idsByObject_.find(object);
    if (id == idsByObject_.end()) return false;
    const auto entry = objectsById_.find(id->second);
    return entry != objectsById_.end() && entry->second.held == object;
}

void File::WriteObject(Object* object) {
    const std::uint8_t present = object != nullptr ? 1 : 0;
    WriteValue(present);
    if (object == nullptr) return;
    const String name(object->GetClassName());
    const auto found = idsByObject_.find(object);
    // A repeat reference writes the name and id but no data, and the reader returns the recorded
    // object without loading.
    if (found != idsByObject_.end()) {
        *this << name;
        WriteValue(found->second);
        return;
    }
    // Recorded before Save runs, so a reference back to this object writes its id only. A
    // written object is not held: only reading creates objects.
    const std::uint32_t id = ++lastId_;
    idsByObject_.emplace(object, id);
    objectsById_.emplace(id, Entry{object, nullptr});
    *this << name;
    WriteValue(id);
    object->Save(this);
}

Object* File::ReadObject() {
    std::uint8_t present = 0;
    if (!ReadValue(present) || present == 0) return nullptr;
    String name;
    std::uint32_t id = 0;
    *this >> name;
    if (!ReadValue(id)) return nullptr;
    const auto found = objectsById_.find(id);
    // A known id gives its recorded object, null for an unknown class, and consumes no object
    // data.
    if (found != objectsById_.end()) return found->second.object;
    // Failing here sets the stream's failure flag, so the outermost read, seeing Failed, drops
    // everything created so far.
    if (depth_ >= kMaxObjectDepth) {
        SetFailed();
        return nullptr;
    }
    const bool outermost = depth_ == 0;
    if (outermost) idsOfCurrentRead_.clear();
    Object* const object = ClassRegistry::Create(name.c_str());
    // Recorded even when null, so later references to an unknown class read as null too.
    objectsById_.emplace(id, Entry{object, Pointer<Object>(object)});
    idsOfCurrentRead_.push_back(id);
    if (object != nullptr) {
        idsByObject_.emplace(object, id);
        ++depth_;
        object->Load(this);
        --depth_;
    }
    // Nested reads return even after a failure. Only the outermost one cleans up, so objects from
    // every nesting level are released together.
    if (!outermost) return object;
    if (Failed()) {
        DropObjectsOfFailedRead();
        return nullptr;
    }
    // On success the created objects stay in the table and keep their held references.
    idsOfCurrentRead_.clear();
    return object;
}

void File::DropObjectsOfFailedRead() {
    std::vector<Pointer<Object>> dropped;
    dropped.reserve(idsOfCurrentRead_.size());
    for (const std::uint32_t id : idsOfCurrentRead_) {
        const auto entry = objectsById_.find(id);
        if (entry == objectsById_.end()) continue;
        if (entry->second.object != nullptr) {
            const auto byObject = idsByObject_.find(entry->second.object);
            // The reverse entry is removed only when it maps back to this id.
            if (byObject != idsByObject_.end() && byObject->second == id) idsByObject_.erase(byObject);
        }
        // References are moved out and released after both maps are updated, so destructors find
        // no dangling entries.
        dropped.push_back(std::move(entry->second.held));
        objectsById_.erase(entry);
    }
    idsOfCurrentRead_.clear();
    // The first object read encloses the others: released first, it lets go of what it adopted
    // while its back pointers are still valid, and the rest follow in the order they were met.
    for (Pointer<Object>& object : dropped) object = nullptr;
}

File& operator<<(File& file, const String& s) {
    // A 32-bit length prefix, then the bytes. An empty string writes only a zero length.
    const std::uint32_t length = static_cast<std::uint32_t>(s.size());
    file.WriteValue(length);
    if (length > 0) file.Write(s.data(), static_cast<int>(length));
    return file;
}

File& operator>>(File& file, String& s) {
    std::uint32_t length = 0;
    if (!file.ReadValue(length) || length == 0) return file; // the empty string leaves s as it was
    // Both limits are checked before allocating. The second keeps the length within Read's int
    // count.
    if (length > file.Remaining() || length > 0x7FFFFFFFu) {
        // A negative count always fails the read and sets the stream's failed state.
        file.Read(nullptr, -1); // a length beyond the data: fail without allocating
        return file;
    }
    String text(static_cast<std::size_t>(length), '\0');
    // A failed read leaves s unchanged.
    if (!file.Read(text.data(), static_cast<int>(length))) return file;
    // An embedded zero ends the text; the bytes after it are consumed all the same.
    s = String(text.c_str());
    return file;
}

File& operator<<(File& file, Object* object) {
    file.WriteObject(object);
    return file;
}

DiskFile::DiskFile(const String& path, int mode) { Open(path, mode); }

DiskFile::~DiskFile() { Close(); }

bool DiskFile::Open(const String& path, int mode) {
    // Close resets the object table and size, so an unknown mode returns false with Failed() true.
    Close();
    std::ios::openmode flags = std::ios::binary;
    if (mode == ModeRead) {
        flags |= std::ios::in;
    } else if (mode == ModeWrite) {
        flags |= std::ios::out | std::ios::trunc;
    } else {
        return false;
    }
    // Clears error flags left by earlier use of the stream before it is reopened.
    stream_.clear();
    stream_.open(ToNativePath(path), flags);
    open_ = stream_.is_open();
    size_ = 0;
    if (open_ && mode == ModeRead) {
        // The size is measured by seeking to the end and back. A tellg failure of -1 gives size 0.
        stream_.seekg(0, std::ios::end);
        const std::streamoff end = stream_.tellg();
        stream_.seekg(0, std::ios::beg);
        size_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
    }
    return !Failed();
}

void DiskFile::Close() {
    if (stream_.is_open()) {
        stream_.close();
    }
    open_ = false;
    size_ = 0;
    ResetObjectTable();
}

bool DiskFile::Write(const void* data, int count) {
    // Once the stream has failed, nothing more is written.
    if (count < 0 || (count > 0 && data == nullptr) || Failed()) {
        SetFailed();
        return false;
    }
    stream_.write(static_cast<const char*>(data), count);
    return stream_.good();
}

bool DiskFile::Read(void* data, int count) {
    // A read longer than what remains fails before touching the stream, so no partial read
    // happens.
    if (count < 0 || (count > 0 && data == nullptr) || Failed() || static_cast<std::uint64_t>(count) > Remaining()) {
        SetFailed();
        return false;
    }
    stream_.read(static_cast<char*>(data), count);
    return stream_.good();
}

bool DiskFile::Failed() const { return !open_ || !stream_.good(); }

std::uint64_t DiskFile::Remaining() const {
    if (Failed()) return 0;
    const std::streamoff position = stream_.tellg();
    // A file opened for writing has size_ 0, so it always reports 0 bytes left.
    if (position < 0 || static_cast<std::uint64_t>(position) >= size_) return 0;
    return size_ - static_cast<std::uint64_t>(position);
}

// The failbit stays set until a later Open, so every later Read and Write fails.
void DiskFile::SetFailed() { stream_.setstate(std::ios::failbit); }

ByteBuffer::ByteBuffer(const char* data, unsigned count) { Append(data, count); }

void ByteBuffer::Append(const char* data, unsigned count) {
    if (count == 0 || data == nullptr) return;
    const std::size_t needed = bytes.size() + count;
    // Growth is at least half the current capacity. Example: capacity 100 with 10 more bytes
    // reserves 150.
    if (needed > bytes.capacity()) bytes.reserve(std::max(needed, bytes.capacity() + bytes.capacity() / 2));
    bytes.insert(bytes.end(), data, data + count);
}

MemoryFile::MemoryFile(const void* data, int size) {
    if (data != nullptr && size > 0) buffer_.Append(static_cast<const char*>(data), static_cast<unsigned>(size));
}

bool MemoryFile::Write(const void* data, int count) {
    if (count < 0 || (count > 0 && data == nullptr)) {
        failed_ = true;
        return false;
    }
    buffer_.Append(static_cast<const char*>(data), static_cast<unsigned>(count));
    return true;
}

bool MemoryFile::Read(void* data, int count) {
    if (failed_ || count < 0 || (count > 0 && data == nullptr) || static_cast<std::uint64_t>(count) > Remaining()) {
        failed_ = true;
        return false;
    }
    if (count > 0) std::memcpy(data, buffer_.bytes.data() + buffer_.readPosition, static_cast<std::size_t>(count));
    // The read position only ever advances, because Read refuses counts beyond Remaining.
    buffer_.readPosition += static_cast<std::uint32_t>(count);
    return true;
}

std::uint64_t MemoryFile::Remaining() const {
    return buffer_.readPosition >= buffer_.bytes.size() ? 0 : buffer_.bytes.size() - buffer_.readPosition;
}

} // namespace Core
