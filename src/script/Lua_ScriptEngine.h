#pragma once
// The script host. Every scripted object (game object, level, particle emitter) owns one
// LuaScript: a coroutine of the one shared main state with globals of its own, whose reads of
// names it did not define fall through to the shared globals. A script file is compiled once;
// every other script naming the same file runs from the first one's compiled chunk.
//
// Scripts run only on the main thread.

#include "Core_Object.h"
#include "Core_String.h"
#include "Math_Point2D.h"
#include "Math_Vector2D.h"

#include <lua.hpp>

#include <vector>

class LuaScript : public Core::Object {
public:
    // Creates the shared main state: the base, table, string and math libraries, the globals
    // "CreatePoint", "CreateVector" and "CreateColor", and the metatable of every registered
    // binding. False when it already exists or cannot be created.
    static bool OpenMainState();
    // Destroys every listed script and closes the main state.
    static void CloseMainState();
    static lua_State* GetMainState();

    // A new listed script, or null while there is no main state.
    static LuaScript* Create();
    // The first listed script compiled from exactly this path, or null.
    static LuaScript* Find(const Core::String& path);
    // The script whose thread this is, or null.
    static LuaScript* FromThread(lua_State* thread);
    // Deletes a listed script (the entries after it move down); anything else is ignored.
    static void Destroy(LuaScript* script);

    // The engine path ("\...\Resources\Scripts\name") of a script file name that may come from
    // outside (a stream, a peer): always below the executable's "\Resources\Scripts". False for
    // an empty name or one with a ".." part.
    static bool MakeScriptPath(const Core::String& fileName, Core::String& path);

    ~LuaScript() override;

    // Compiles the file and runs its top level; the script counts as started afterwards even
    // when that fails. Returns the result of the run (0 when the chunk finished, a Lua error
    // code otherwise); a null path does nothing and returns 0.
    int Run(const char* path);
    // Loads the file on the thread and keeps its compiled chunk. A file that cannot be read or
    // compiled shows the box "Script Error" with Lua's message and posts the quit request.
    // Returns 0 or the Lua error code.
    int Compile(const char* path);
    // Runs from another script's compiled chunk (copied, under the chunk name "loaded_chunk");
    // returns as Run does. A null source does nothing and returns 0.
    int RunCompiled(const LuaScript* source);
    bool IsNotStarted() const { return status_ != 1; }

    // Pushes the owner onto the thread and stores it as the script's global "self".
    void SetSelf(Core::Object* owner);

    // The per-object hooks: the global function of that name, called protected. False (with the
    // thread's stack as it was) when the script has not started, defines no such function or
    // the call fails; errors are not reported.
    bool CallHook(const char* name);
    // The same with one number argument ("Update" with dt in seconds).
    bool CallHookWithNumber(const char* name, double value);
    // The same with one object argument, pushed through its PushToLua ("OnClone" with the source
    // of a copy). False for a null object.
    bool CallHookWithObject(const char* name, Core::Object* argument);
    // "ObjectFunction" called from another script (`caller`, whose stack holds the function name,
    // an optional result count and the arguments, from index 1): calls that global function of
    // this script protected with the arguments copied over (LuaCopyValues) and copies its
    // results back onto the caller's stack. Returns the number of results pushed there; 0 when
    // the script has not started, the name is missing or the call fails. Returns -1, pushing
    // nothing, when an argument or a result could not be copied (a point, vector or colour table
    // with a field that is not a number): the caller raises the error in its own script.
    // This script may be destroyed by the call; nothing of it is used afterwards.
    int CallFromScript(lua_State* caller);
    // "GetPositionAndDirection"(dt): the next particle's place as a point and a vector. When the
    // call or the reading of its results fails, point and direction keep their values.
    bool CallGetPositionAndDirection(float dt, Math::Point2D& point, Math::Vector2D& direction);

    lua_State* GetThread() const { return thread_; }
    const Core::String& GetPath() const { return path_; }
    const char* GetChunk() const { return chunk_; }
    int GetChunkSize() const { return chunkSize_; }

    // The chunk reader of RunCompiled: the whole buffer at the first call, the end after.
    static const char* ReadChunk(lua_State* state, void* data, std::size_t* size);
    // The chunk writer of Compile: appends to the dump buffer; returns 0.
    static int WriteChunk(lua_State* state, const void* data, std::size_t size, void* buffer);

private:
    LuaScript();
    // Resumes the thread to run the loaded chunk; the script counts as started.
    int Start();
    // Calls the function and arguments on top of the thread with this many arguments and
    // results; on failure pops the error and returns false.
    bool CallProtected(int arguments, int results);
    void StoreChunk(const char* data, std::size_t size);

    lua_State* thread_ = nullptr;
    int threadReference_ = LUA_NOREF; // the thread's anchor in the registry
    int status_ = 0;
    char* chunk_ = nullptr;
    int chunkSize_ = 0;
    Core::String path_;
};
