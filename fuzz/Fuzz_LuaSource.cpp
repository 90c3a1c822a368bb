// Lua source files compiled by the script host (compiled only: running them could loop forever).

#include "FuzzSupport.h"
#include "Lua_ScriptEngine.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool opened = (Fuzz::SilenceMessageBoxes(), LuaScript::OpenMainState());
    if (!opened) return 0;
    const Core::String path = Fuzz::WriteScratchFile("input.lua", data, size);
    LuaScript* const script = LuaScript::Create();
    script->Compile(path.c_str());
    LuaScript::Destroy(script);
    return 0;
}
