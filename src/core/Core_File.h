#pragma once
// Binary streams and the object stream format shared by saved games, replays, network object
// data and every class's Save and Load. Integers are little-endian, nothing is padded.
//
// Reads are checked: a read past the end, or a stored length larger than what is left, fails
// the stream (Failed() turns true), reads nothing more, and never allocates from the length.

#include "Core_Object.h"
#include "Core_String.h"

#include <cstdint>
#include <fstream>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Core {

class File {
public:
    File() = default;
    virtual ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Raw bytes. Both report whether every byte was written or read.
    virtual bool Write(const void* data, int count) = 0;
    virtual bool Read(void* data, int count) = 0;

    // Object references: presence byte, class name, stream id, then the object's own data
    // on its first appearance only.
    virtual void WriteObject(Object* object);
    // The object read, or null for a null reference or an unknown class name. An id met before
    // in this stream, written or read, gives the object it stands for and loads nothing. The
    // stream's object table holds a counted reference to every object it created, until the table is
    // reset (a disk file's Close, the stream's destruction): whoever keeps an object takes its
    // own reference before then. When the stream fails during a read that is not nested in
    // another object's Load, every object that read created is released (those that nothing
    // else took are freed) and the read gives null.
    virtual Object* ReadObject();
    // Whether object was created by this stream and nothing but the stream's table holds it yet:
    // a Load that takes ownership of objects it reads adopts only these, so a hostile stream
    // cannot make an object shared or its own owner.
    bool IsHeldOnlyByStream(const Object* object) const;
    // Forgets every object met so far and drops the table's references; ids start at 1 again.
    void ResetObjectTable();

    // True once a read or write has failed (or, for a disk file, when no file is open).
    virtual bool Failed() const = 0;
    // Bytes that can still be read.
    virtual std::uint64_t Remaining() const = 0;

    template <typename T>
    bool WriteValue(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>, "raw values only");
        return Write(&value, static_cast<int>(sizeof(T)));
    }
    template <typename T>
    bool ReadValue(T& value) {
        static_assert(std::is_trivially_copyable_v<T>, "raw values only");
        return Read(&value, static_cast<int>(sizeof(T)));
    }

    // Objects nested deeper than this (each inside the previous one's data) fail the read:
    // a hostile stream cannot exhaust the stack.
    static constexpr int kMaxObjectDepth = 1024;

protected:
    virtual void SetFailed() = 0;

private:
    // Releases the objects the current outermost read created.
    void DropObjectsOfFailedRead();

    // One table for both directions: an id this stream wrote reads back as the written object.
    struct Entry {
        Object* object = nullptr;
        // Set for the objects this stream created by reading; a written object is not held.
        Pointer<Object> held;
    };
    std::unordered_map<const Object*, std::uint32_t> idsByObject_;
    std::unordered_map<std::uint32_t, Entry> objectsById_;
    // Ids first met during the current outermost read, in the order they were met.
    std::vector<std::uint32_t> idsOfCurrentRead_;
    std::uint32_t lastId_ = 0;
    int depth_ = 0;
};

File& operator<<(File& file, const String& s);
File& operator>>(File& file, String& s);
File& operator<<(File& file, Object* object);

class DiskFile : public File {
public:
    enum Mode { ModeRead = 0, ModeWrite = 1 };

    DiskFile() = default;
    DiskFile(const String& path, int mode);
    ~DiskFile() override;

    bool Open(const String& path, int mode);
    void Close();

    bool Write(const void* data, int count) override;
    bool Read(void* data, int count) override;
    bool Failed() const override;
    std::uint64_t Remaining() const override;

protected:
    void SetFailed() override;

private:
    mutable std::fstream stream_;
    std::uint64_t size_ = 0; // of a file opened for reading
    bool open_ = false;
};

struct ByteBuffer {
    ByteBuffer() = default;
    ByteBuffer(const char* data, unsigned count);
    void Append(const char* data, unsigned count);
    unsigned GetSize() const { return static_cast<unsigned>(bytes.size()); }
    const char* GetData() const { return bytes.data(); }

    std::uint32_t readPosition = 0;
    std::vector<char> bytes;
};

class MemoryFile : public File {
public:
    MemoryFile() = default;
    MemoryFile(const void* data, int size);

    bool Write(const void* data, int count) override;
    bool Read(void* data, int count) override;
    bool Failed() const override { return failed_; }
    std::uint64_t Remaining() const override;

    ByteBuffer& GetBuffer() { return buffer_; }
    const ByteBuffer& GetBuffer() const { return buffer_; }

protected:
    void SetFailed() override { failed_ = true; }

private:
    ByteBuffer buffer_;
    bool failed_ = false;
};

} // namespace Core
