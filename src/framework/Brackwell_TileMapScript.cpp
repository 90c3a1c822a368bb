// The script tables of tile maps ("TileMap": the GameObject rows, the script values and the cell
// rows), of tile banks ("TileBank": tile animations) and the tile entries they exchange
// ("TileBankEntry": a value the script owns, with the fields "column" and "row").

#include "Brackwell_TileBank.h"
#include "Brackwell_TileMap.h"
#include "Internal_ScriptBindings.h"

#include <vector>

namespace Brackwell {

namespace {

using namespace Internal;

// The one type name under which entries are pushed, checked, given fields and released; all four
// uses below must share this string.
const char* const kEntryName = "TileBankEntry";

// The script receives its own heap copy of the entry, which ReleaseEntry deletes; the TileMap's
// entry is not referenced.
int PushEntry(lua_State* s, const TileBankEntry& entry) {
    return LuaPushOwnedObject(s, new TileBankEntry(entry), kEntryName);
}

// Registered for kEntryName in BindTileMapTables as the release of the copies PushEntry allocates.
void ReleaseEntry(void* address) { delete static_cast<TileBankEntry*>(address); }

const TileBankEntry* CheckEntry(lua_State* s, int index) { return CheckObject<TileBankEntry>(s, index, kEntryName); }

// Needs column, row and an entry at positions 1 to 3; with fewer arguments nothing happens. Column
// and row go through as given, and TileMap clamps them.
int SetTile(TileMap* o, lua_State* s) {
    if (!HasArguments(s, 3)) return 0;
    // The arguments are read into locals because C++ leaves the order of function arguments
    // unspecified; this fixes the order in which they are checked.
    const std::int32_t column = CheckInt(s, 1);
    const std::int32_t row = CheckInt(s, 2);
    o->SetTile(column, row, *CheckEntry(s, 3));
    return 0;
}
// Returns one new script-owned entry that copies the cell's tile.
int GetTile(TileMap* o, lua_State* s) {
    if (!HasArguments(s, 2)) return 0;
    return PushEntry(s, o->GetTile(CheckInt(s, 1), CheckInt(s, 2)));
}
// One instance per cell setter. The third argument goes through ToBool rather than a check, so it
// is read whatever its type.
template <void (TileMap::*Set)(std::int32_t, std::int32_t, bool)>
int SetCellFlag(TileMap* o, lua_State* s) {
    if (!HasArguments(s, 3)) return 0;
    const std::int32_t column = CheckInt(s, 1);
    (o->*Set)(column, CheckInt(s, 2), ToBool(s, 3));
    return 0;
}
template <bool (TileMap::*Get)(std::int32_t, std::int32_t) const>
int GetCellFlag(TileMap* o, lua_State* s) {
    if (!HasArguments(s, 2)) return 0;
    // As in SetCellFlag, the column is read before the row.
    const std::int32_t column = CheckInt(s, 1);
    return PushBool(s, (o->*Get)(column, CheckInt(s, 2)));
}

// The cell rows of the "TileMap" table, ended by the null pair; Clone goes through CloneRow.
const LuaMethodRow<TileMap> kTileMapRows[] = {
    {"GetColumnsCount", &GetRow<&TileMap::GetColumnsCount, TileMap>},
    {"GetRowsCount", &GetRow<&TileMap::GetRowsCount, TileMap>},
    {"SetTile", &SetTile},
    {"GetTile", &GetTile},
    {"SetVisibleTile", &SetCellFlag<&TileMap::SetVisibleTile>},
    {"GetVisibleTile", &GetCellFlag<&TileMap::GetVisibleTile>},
    {"SetFlipHorizontal", &SetCellFlag<&TileMap::SetFlipHorizontal>},
    {"GetFlipHorizontal", &GetCellFlag<&TileMap::GetFlipHorizontal>},
    {"SetFlipVertical", &SetCellFlag<&TileMap::SetFlipVertical>},
    {"GetFlipVertical", &GetCellFlag<&TileMap::GetFlipVertical>},
    {"ShowAllTiles", &DoRow<&TileMap::ShowAllTiles, TileMap>},
    {"HideAllTiles", &DoRow<&TileMap::HideAllTiles, TileMap>},
    {"SetHUDObject", &SetRow<&TileMap::SetHUDObject, TileMap>},
    {"IsHUDObject", &GetRow<&TileMap::IsHUDObject, TileMap>},
    {"Clone", &CloneRow<TileMap>},
    {nullptr, nullptr},
};

// SetAnimation(tile, n, n frame entries, n delays).
int SetAnimation(TileBank* bank, lua_State* s) {
    // Argument 1 must be an entry, else the call does nothing and raises no error.
    if (!HasArguments(s, 4) || LuaTestObject(s, 1, kEntryName) == nullptr) return 0;
    const std::int32_t count = CheckInt(s, 2);
    const int top = lua_gettop(s);
    // The bound ensures only that the count frame slots exist. For example, a count of 2 puts the
    // frames at 3 and 4 and the delays at 5 and 6.
    if (count < 0 || count > top - 2) return 0;
    // Every frame must be an entry (else nothing changes) and every delay a number (else the
    // script gets an error), all checked before anything is built.
    for (int i = 0; i < count; ++i) {
        // A bad frame returns before any delay is checked, so it ends the call quietly even when a
        // delay is wrong as well.
        if (LuaTestObject(s, 3 + i, kEntryName) == nullptr) return 0;
    }
    for (int i = 0; i < count; ++i) LuaCheckNumber(s, 3 + count + i);
    // The lists are built only after every check has passed, so the bank gets two lists of exactly
    // count items, both empty for a count of 0.
    std::vector<TileBankEntry> frames;
    std::vector<float> delays;
    for (int i = 0; i < count; ++i) {
        frames.push_back(*static_cast<const TileBankEntry*>(LuaTestObject(s, 3 + i, kEntryName)));
        // Each delay has passed LuaCheckNumber above and is narrowed to float here.
        delays.push_back(static_cast<float>(lua_tonumber(s, 3 + count + i)));
    }
    bank->SetAnimation(*static_cast<const TileBankEntry*>(LuaTestObject(s, 1, kEntryName)), frames, delays);
    return 0;
}

const LuaMethodRow<TileBank> kTileBankRows[] = {
    {"SetAnimation", &SetAnimation},
    {nullptr, nullptr},
};

// This getter pushes the column as a Lua number; EntryRow does the same for the row.
int EntryColumn(lua_State* s, void* field) {
    lua_pushnumber(s, static_cast<const TileBankEntry*>(field)->column);
    return 1;
}
int EntryRow(lua_State* s, void* field) {
    lua_pushnumber(s, static_cast<const TileBankEntry*>(field)->row);
    return 1;
}

const LuaPropertyRow kEntryFields[] = {
    {"column", nullptr, &EntryColumn, 0},
    {"row", nullptr, &EntryRow, 0},
    {nullptr, nullptr, nullptr, 0},
};

// Builds the "TileMap" table from the GameObject rows without records, then the network-data rows,
// then the cell rows, and adds the bank method and the entry's fields and release.
void BindTileMapTables(lua_State* state) {
    BindGameObjectRows(state, "TileMap", {BRACKWELL_ROWS_WITHOUT_RECORDS});
    BindNetworkDataRows(state, "TileMap");
    LuaBindMethods(state, "TileMap", kTileMapRows);
    LuaBindMethods(state, "TileBank", kTileBankRows);
    LuaBindProperties(state, kEntryName, kEntryFields);
    LuaBindRelease(state, kEntryName, &ReleaseEntry);
}

} // namespace

// Adds BindTileMapTables to the bindings that are run on a Lua state.
LUA_REGISTER_BINDING(&BindTileMapTables);

} // namespace Brackwell
