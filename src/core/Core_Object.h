#pragma once
// The reference-counted root of every shared engine object, its counted reference, and the
// registry that creates objects by class name.

#include "Core_Memory.h"

#include <map>
#include <string>

struct lua_State;
class LuaScript;

namespace Core {

class File;

class Object : public Base {
public:
    Object() = default;
    // The count belongs to the object's identity, never to its value.
    Object(const Object&) : Base() {}
    Object& operator=(const Object&) { return *this; }

    virtual LuaScript* GetScript();
    // Pushes the object as a userdata holding its address, with the metatable registered
    // under its class's script name.
    virtual int PushToLua(lua_State* state);
    virtual ~Object();
    // A new default object of the same class; the root makes a plain Object, not a copy.
    virtual Object* Clone();
    virtual void Save(File* file);
    virtual void Load(File* file);
    virtual const char* GetClassName() const;
    virtual int GetSize() const;

    static Object* Create();

    int GetReferenceCount() const { return referenceCount_; }
    void AddReference() { ++referenceCount_; }
    // Drops one reference and destroys the object when none is left.
    void ReleaseReference() {
        if (--referenceCount_ == 0) delete this;
    }

private:
    int referenceCount_ = 0;
};

// Pushes a userdata holding a handle to `address` (Core_ScriptHandles.h) with the metatable named
// `scriptName` (the one way engine values reach scripts by address); returns the number of values
// pushed, 0 without a state. The handle turns stale when the object's memory is freed.
int PushAddressToLua(lua_State* state, void* address, const char* scriptName);
inline int PushObjectToLua(lua_State* state, Object* object, const char* scriptName) {
    return PushAddressToLua(state, object, scriptName);
}
// The same for a copy that the script owns: once the collector takes the value, the release
// function the script host bound for the class frees it. Returns 1, or 0 without a state.
int PushOwnedAddressToLua(lua_State* state, void* address, const char* scriptName);
// Marks the userdata on top of the stack as a copy the script owns, as PushOwnedAddressToLua
// does (for values pushed through an object's own PushToLua).
void MarkOwnedInLua(lua_State* state);
// True when the value at index is a userdata pushed by PushOwnedAddressToLua.
bool IsOwnedAddressInLua(lua_State* state, int index);

// Intrusive counted reference to a Core::Object (or a class derived from it).
template <typename T>
class Pointer {
public:
    Pointer() = default;
    Pointer(T* object) : object_(object) { // NOLINT: implicit, as factories hand out raw objects
        if (object_ != nullptr) object_->AddReference();
    }
    Pointer(const Pointer& other) : Pointer(other.object_) {}
    template <typename U>
    Pointer(const Pointer<U>& other) : Pointer(other.Get()) {} // NOLINT
    Pointer(Pointer&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    ~Pointer() {
        if (object_ != nullptr) object_->ReleaseReference();
    }

    Pointer& operator=(const Pointer& other) { return Assign(other.object_); }
    Pointer& operator=(T* object) { return Assign(object); }
    Pointer& operator=(Pointer&& other) noexcept {
        if (this != &other) {
            T* const old = object_;
            object_ = other.object_;
            other.object_ = nullptr;
            if (old != nullptr) old->ReleaseReference();
        }
        return *this;
    }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const Pointer& other) const { return object_ == other.object_; }
    bool operator!=(const Pointer& other) const { return object_ != other.object_; }
    bool operator==(const T* other) const { return object_ == other; }
    bool operator!=(const T* other) const { return object_ != other; }

private:
    Pointer& Assign(T* object) {
        if (object == object_) return *this;
        if (object != nullptr) object->AddReference();
        // Stored before the old object goes, so its destruction never sees a dangling value here.
        T* const old = object_;
        object_ = object;
        if (old != nullptr) old->ReleaseReference();
        return *this;
    }

    T* object_ = nullptr;
};

struct ClassInfo {
    using CreateFunction = Object* (*)();

    // Registers the class; when the name is already registered the first one stays.
    ClassInfo(const char* name, CreateFunction create);
    ClassInfo() = default;

    const char* name = "";
    CreateFunction create = nullptr;
};

class ClassRegistry {
public:
    struct NameLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using Map = std::map<std::string, ClassInfo, NameLess>;

    static Map& Instance();
    // A new object of the named class (reference count 0), or null for an unknown name.
    static Object* Create(const char* className);
};

} // namespace Core

#define CORE_CONCAT_INNER(a, b) a##b
#define CORE_CONCAT(a, b) CORE_CONCAT_INNER(a, b)
// Registers a creatable class by name at static initialisation.
#define CORE_REGISTER_CLASS(name, create) \
    static const ::Core::ClassInfo CORE_CONCAT(s_classInfo_, __LINE__)((name), (create))
