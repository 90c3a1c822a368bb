#include "Lua_ScriptEngine.h"

#include "Core_LoadReport.h"
#include "Core_Path.h"
#include "Lua_Binding.h"
#include "Lua_InputTables.h"
#include "Lua_MathTables.h"
#include "Lua_Values.h"
#include "PAL_FileSystem.h"
#include "PAL_MessageBox.h"
#include "PAL_MessagePump.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Room each script's thread and the main state keep for their own pushes.
constexpr int kStackSlots = 100;

// The name a chunk copied from another script runs under.
const char* const kCopiedChunkName = "loaded_chunk";

lua_State* g_mainState = nullptr;
// The listed scripts in creation order; the list owns them.
std::vector<LuaScript*> g_scriptList;
// Where Compile dumps a chunk before the script takes its own copy.
std::vector<char> g_dumpBuffer;
// How many script threads are running (resumed or called) right now, one inside another.
int g_runDepth = 0;
// Registry anchors of destroyed scripts' threads, kept until no thread runs: a destroyed
// script's thread may be one of those running, and the collector must not free it under them.
std::vector<int> g_pendingReleases;

void ReleasePendingThreads() {
    if (g_runDepth != 0 || g_mainState == nullptr) return;
    for (const int reference : g_pendingReleases) luaL_unref(g_mainState, LUA_REGISTRYINDEX, reference);
    g_pendingReleases.clear();
}

// Counts a run of a script's thread; anchors released meanwhile go once the outermost run ends.
class RunScope {
public:
    RunScope() { ++g_runDepth; }
    ~RunScope() {
        --g_runDepth;
        ReleasePendingThreads();
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;
};

struct ChunkReader {
    const char* data;
    std::size_t size;
};

// New point, vector and colour tables: {className = ..., and the fields at 0; a colour's
// alpha at 1}.
int NewValueTable(lua_State* state, const char* className, const char* const* fields, const lua_Number* values,
                  int count) {
    lua_createtable(state, 0, count + 1);
    lua_pushstring(state, className);
    lua_setfield(state, -2, "className");
    for (int i = 0; i < count; ++i) {
        lua_pushnumber(state, values[i]);
        lua_setfield(state, -2, fields[i]);
    }
    return 1;
}

int CreatePoint(lua_State* state) {
    const char* const fields[] = {"X", "Y"};
    const lua_Number values[] = {0.0, 0.0};
    return NewValueTable(state, "Point2D", fields, values, 2);
}

int CreateVector(lua_State* state) {
    const char* const fields[] = {"X", "Y"};
    const lua_Number values[] = {0.0, 0.0};
    return NewValueTable(state, "Vector2D", fields, values, 2);
}

int CreateColor(lua_State* state) {
    const char* const fields[] = {"R", "G", "B", "A"};
    const lua_Number values[] = {0.0, 0.0, 0.0, 1.0};
    return NewValueTable(state, "Color", fields, values, 4);
}

// Runs in a protected call: argument 1 names a global function, called with the arguments
// after it; returns all its results.
int CallGlobal(lua_State* state) {
    lua_getglobal(state, lua_tostring(state, 1));
    lua_replace(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

struct PlaceAndDirection {
    Math::Point2D point;
    Math::Vector2D direction;
};

// Runs in a protected call: (name, dt, out) calls the function and reads its point and vector.
int CallForPlaceAndDirection(lua_State* state) {
    auto* const out = static_cast<PlaceAndDirection*>(lua_touserdata(state, 3));
    lua_settop(state, 2);
    lua_pushcfunction(state, &CallGlobal);
    lua_insert(state, 1);
    lua_call(state, 2, 2);
    const Math::Point2D point = LuaToPoint2D(state, -2);
    const Math::Vector2D direction = LuaToVector2D(state, -1);
    out->point = point;
    out->direction = direction;
    return 0;
}

void OpenLibrary(lua_State* state, lua_CFunction open, const char* name) {
    lua_pushcfunction(state, open);
    lua_pushstring(state, name);
    lua_call(state, 1, 0);
}

void ShowLoadError(const Core::String& text) {
    PAL::ShowMessageBox("Script Error", text, PAL::MessageBoxIconError, PAL::MessageBoxOk);
    PAL::PostQuit();
}

// Reads a whole script file. False when it cannot be opened or read.
bool ReadScriptFile(const char* path, std::vector<char>& data) {
    std::FILE* const file = std::fopen(Core::ToNativePath(path).c_str(), "rb");
    if (file == nullptr) return false;
    char block[4096];
    std::size_t count = 0;
    while ((count = std::fread(block, 1, sizeof(block), file)) > 0) data.insert(data.end(), block, block + count);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

} // namespace

bool LuaScript::OpenMainState() {
    if (g_mainState != nullptr) return false;
    lua_State* const state = luaL_newstate();
    if (state == nullptr) return false;
    // No io, os, package or debug: scripts reach files and the system only through the engine.
    OpenLibrary(state, &luaopen_base, "");
    OpenLibrary(state, &luaopen_table, LUA_TABLIBNAME);
    OpenLibrary(state, &luaopen_string, LUA_STRLIBNAME);
    OpenLibrary(state, &luaopen_math, LUA_MATHLIBNAME);
    lua_register(state, "CreatePoint", &CreatePoint);
    lua_register(state, "CreateVector", &CreateVector);
    lua_register(state, "CreateColor", &CreateColor);
    LuaBindInputTables(state);
    LuaBindMathTables(state);
    LuaBindingRegistration::BindAll(state);
    lua_settop(state, 0);
    g_mainState = state;
    return true;
}

void LuaScript::CloseMainState() {
    for (LuaScript* const script : g_scriptList) delete script;
    g_scriptList.clear();
    g_dumpBuffer.clear();
    g_pendingReleases.clear();
    if (g_mainState != nullptr) lua_close(g_mainState);
    g_mainState = nullptr;
}

lua_State* LuaScript::GetMainState() { return g_mainState; }

LuaScript* LuaScript::Create() {
    if (g_mainState == nullptr) return nullptr;
    LuaScript* const script = CORE_NEW LuaScript;
    g_scriptList.push_back(script);
    return script;
}

LuaScript* LuaScript::Find(const Core::String& path) {
    for (LuaScript* const script : g_scriptList) {
        if (script->path_ == path) return script;
    }
    return nullptr;
}

LuaScript* LuaScript::FromThread(lua_State* thread) {
    if (g_mainState == nullptr || thread == nullptr) return nullptr;
    lua_pushlightuserdata(g_mainState, thread);
    lua_rawget(g_mainState, LUA_REGISTRYINDEX);
    auto* const script = static_cast<LuaScript*>(lua_touserdata(g_mainState, -1));
    lua_pop(g_mainState, 1);
    return script;
}

void LuaScript::Destroy(LuaScript* script) {
    const auto entry = std::find(g_scriptList.begin(), g_scriptList.end(), script);
    if (script == nullptr || entry == g_scriptList.end()) return;
    g_scriptList.erase(entry);
    // The way back from the thread to the script goes at once, so that nothing finds a deleted
    // script through it; the thread itself is released once no thread runs (it may be the one
    // running), and the collector frees it with its globals.
    lua_pushlightuserdata(g_mainState, script->thread_);
    lua_pushnil(g_mainState);
    lua_rawset(g_mainState, LUA_REGISTRYINDEX);
    g_pendingReleases.push_back(script->threadReference_);
    delete script;
    ReleasePendingThreads();
}

bool LuaScript::MakeScriptPath(const Core::String& fileName, Core::String& path) {
    if (fileName.empty()) return false;
    // No part of the name may climb out of the scripts folder, whichever separator it uses.
    if (Core::HasParentComponent(fileName)) return false;
    if (fileName.find('\0') != Core::String::npos) return false;
    const bool separated = fileName[0] == '\\' || fileName[0] == '/';
    path = Core::String(PAL::GetExecutableDirectory()) + "\\Resources\\Scripts" + (separated ? "" : "\\") + fileName;
    return true;
}

LuaScript::LuaScript() {
    lua_State* const main = g_mainState;
    lua_checkstack(main, kStackSlots);
    thread_ = lua_newthread(main);
    lua_checkstack(thread_, kStackSlots);

    // Private globals whose misses fall through to the shared ones.
    lua_newtable(thread_);
    lua_newtable(thread_);
    lua_pushvalue(thread_, LUA_GLOBALSINDEX);
    lua_setfield(thread_, -2, "__index");
    lua_setmetatable(thread_, -2);
    lua_replace(thread_, LUA_GLOBALSINDEX);

    // The registry keeps the thread alive until the script is destroyed (the main state's stack
    // would overflow after some thousands of scripts), and leads from the thread to its script.
    threadReference_ = luaL_ref(main, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(main, thread_);
    lua_pushlightuserdata(main, this);
    lua_rawset(main, LUA_REGISTRYINDEX);
}

LuaScript::~LuaScript() { delete[] chunk_; }

int LuaScript::Run(const char* path) {
    if (path == nullptr) return 0;
    path_ = path;
    const int result = Compile(path);
    if (result != 0) {
        status_ = 1;
        return result;
    }
    return Start();
}

int LuaScript::Compile(const char* path) {
    if (path == nullptr) return 0;
    g_dumpBuffer.clear();
    std::vector<char> source;
    if (!ReadScriptFile(path, source)) {
        Core::ReportLoadFailure(path, Core::DescribeFileAccess(path, "cannot read file"));
        ShowLoadError(Core::String("cannot open ") + path);
        return LUA_ERRFILE;
    }
    // Only source text: a precompiled chunk from a file is not checked by the library and
    // could break the interpreter.
    if (!source.empty() && source[0] == LUA_SIGNATURE[0]) {
        Core::ReportLoadFailure(path, "precompiled chunks are not accepted");
        ShowLoadError(Core::String(path) + ": precompiled chunks are not accepted");
        return LUA_ERRSYNTAX;
    }
    // A first line starting with '#' is skipped; its line break keeps the line numbers.
    std::size_t start = 0;
    if (!source.empty() && source[0] == '#') {
        while (start < source.size() && source[start] != '\n') ++start;
    }
    const Core::String chunkName = Core::String("@") + path;
    const int result = luaL_loadbuffer(thread_, source.data() + start, source.size() - start, chunkName.c_str());
    if (result != 0) {
        const char* const message = lua_tostring(thread_, -1);
        Core::ReportLoadFailure(path, message != nullptr ? message : "does not compile");
        ShowLoadError(message != nullptr ? message : "unknown error");
        lua_pop(thread_, 1);
        return result;
    }
    // The loaded function stays on the thread for Run to resume.
    lua_dump(thread_, &LuaScript::WriteChunk, &g_dumpBuffer);
    StoreChunk(g_dumpBuffer.data(), g_dumpBuffer.size());
    g_dumpBuffer.clear();
    return 0;
}

int LuaScript::RunCompiled(const LuaScript* source) {
    if (source == nullptr) return 0;
    ChunkReader reader{source->chunk_, static_cast<std::size_t>(source->chunkSize_)};
    const int result = lua_load(thread_, &LuaScript::ReadChunk, &reader, kCopiedChunkName);
    if (source != this) StoreChunk(source->chunk_, static_cast<std::size_t>(source->chunkSize_));
    if (result != 0) {
        lua_pop(thread_, 1);
        status_ = 1;
        return result;
    }
    return Start();
}

int LuaScript::Start() {
    status_ = 1;
    const RunScope running;
    const int result = lua_resume(thread_, 0);
    // Whatever the chunk returned or yielded, or its error, is of no further use.
    lua_settop(thread_, 0);
    return result;
}

void LuaScript::SetSelf(Core::Object* owner) {
    if (owner == nullptr || lua_checkstack(thread_, 2) == 0) return;
    lua_pushstring(thread_, "self");
    const int pushed = owner->PushToLua(thread_);
    if (pushed != 1) {
        lua_pop(thread_, pushed + 1);
        return;
    }
    // A raw set: the script's own globals cannot turn it into a call.
    lua_rawset(thread_, LUA_GLOBALSINDEX);
}

bool LuaScript::CallProtected(int arguments, int results) {
    const RunScope running;
    if (lua_pcall(thread_, arguments, results, 0) == 0) return true;
    lua_pop(thread_, 1);
    return false;
}

bool LuaScript::CallHook(const char* name) {
    if (IsNotStarted() || lua_checkstack(thread_, 2) == 0) return false;
    lua_pushcfunction(thread_, &CallGlobal);
    lua_pushstring(thread_, name);
    return CallProtected(1, 0);
}

bool LuaScript::CallHookWithNumber(const char* name, double value) {
    if (IsNotStarted() || lua_checkstack(thread_, 3) == 0) return false;
    lua_pushcfunction(thread_, &CallGlobal);
    lua_pushstring(thread_, name);
    lua_pushnumber(thread_, value);
    return CallProtected(2, 0);
}

bool LuaScript::CallHookWithObject(const char* name, Core::Object* argument) {
    if (IsNotStarted() || argument == nullptr || lua_checkstack(thread_, 3) == 0) return false;
    lua_pushcfunction(thread_, &CallGlobal);
    lua_pushstring(thread_, name);
    const int pushed = argument->PushToLua(thread_);
    if (pushed != 1) {
        lua_pop(thread_, pushed + 2);
        return false;
    }
    return CallProtected(2, 0);
}

int LuaScript::CallFromScript(lua_State* caller) {
    if (IsNotStarted() || caller == nullptr || lua_gettop(caller) < 1 || lua_type(caller, 1) != LUA_TSTRING) return 0;
    int results = 0;
    if (lua_gettop(caller) >= 2 && lua_isnumber(caller, 2) != 0) {
        const lua_Number count = lua_tonumber(caller, 2);
        // A count from a script: negative asks for nothing, and no call can return more values
        // than a stack holds.
        results = count > 0.0 ? static_cast<int>(count < 200.0 ? count : 200.0) : 0;
    }
    lua_State* const thread = thread_;
    // A script calling one of its own functions pushes its arguments a second time.
    const int copies = thread == caller ? lua_gettop(thread) : 0;
    if (lua_checkstack(thread, copies + results + 3) == 0 || lua_checkstack(caller, results + 3) == 0) return 0;
    const RunScope running;
    const int base = lua_gettop(thread);
    lua_pushcfunction(thread, &CallGlobal);
    lua_pushstring(thread, lua_tostring(caller, 1));
    const int arguments = thread == caller ? 0 : LuaCopyValues(caller, thread, 1, 0);
    if (arguments < 0) {
        lua_settop(thread, base);
        return -1;
    }
    if (thread == caller) {
        // The script calls one of its own functions: the arguments are already on this stack.
        const int top = lua_gettop(thread);
        for (int index = 3; index <= base; ++index) lua_pushvalue(thread, index);
        const int copied = lua_gettop(thread) - top;
        if (lua_pcall(thread, copied + 1, results, 0) != 0) {
            lua_settop(thread, base);
            return 0;
        }
        return results;
    }
    if (lua_pcall(thread, arguments + 1, results, 0) != 0) {
        lua_settop(thread, base);
        return 0;
    }
    const int copied = LuaCopyValues(thread, caller, 0, results);
    lua_settop(thread, base);
    return copied;
}

bool LuaScript::CallGetPositionAndDirection(float dt, Math::Point2D& point, Math::Vector2D& direction) {
    if (IsNotStarted() || lua_checkstack(thread_, 4) == 0) return false;
    PlaceAndDirection result{point, direction};
    lua_pushcfunction(thread_, &CallForPlaceAndDirection);
    lua_pushstring(thread_, "GetPositionAndDirection");
    lua_pushnumber(thread_, dt);
    lua_pushlightuserdata(thread_, &result);
    if (!CallProtected(3, 0)) return false;
    point = result.point;
    direction = result.direction;
    return true;
}

const char* LuaScript::ReadChunk(lua_State*, void* data, std::size_t* size) {
    auto* const reader = static_cast<ChunkReader*>(data);
    if (reader->size == 0) {
        *size = 0;
        return nullptr;
    }
    *size = reader->size;
    reader->size = 0;
    return reader->data;
}

int LuaScript::WriteChunk(lua_State*, const void* data, std::size_t size, void* buffer) {
    auto* const bytes = static_cast<std::vector<char>*>(buffer);
    const char* const begin = static_cast<const char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
    return 0;
}

void LuaScript::StoreChunk(const char* data, std::size_t size) {
    char* const copy = new (__FILE__, __LINE__) char[size > 0 ? size : 1];
    if (size > 0) std::memcpy(copy, data, size);
    delete[] chunk_;
    chunk_ = copy;
    chunkSize_ = static_cast<int>(size);
}
