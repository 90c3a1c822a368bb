// The script tables of particle systems ("ParticleSystem": the GameObject rows, the script
// values, the rows of the particle-system base and the system's own) and of the emitters (the
// same six rows under each emitter class's name).

#include "Brackwell_ParticleEmitter.h"
#include "Brackwell_ParticleSystem.h"
#include "Internal_ScriptBindings.h"

namespace Brackwell {

namespace {

using namespace Internal;

// The same list serves two purposes: CheckEmitter accepts userdata of any of these names, and
// BindParticleTables gives each name the emitter rows. An emitter class missing here can neither
// be passed to SetEmitter nor call the emitter methods.
const char* const kEmitterNames[] = {"ParticleEmitter", "PointEmitter",     "LineEmitter",           "CircleEmitter",
                                     "DiskEmitter",     "RectangleEmitter", "FilledRectangleEmitter"};

// Tries the names in order and casts the first match to the ParticleEmitter base. If none matches,
// it raises an argument error naming ParticleEmitter.
ParticleEmitter* CheckEmitter(lua_State* s, int index) {
    for (const char* const name : kEmitterNames) {
        if (void* const address = LuaTestObject(s, index, name)) return LuaCastObject<ParticleEmitter>(s, address);
    }
    LuaArgumentError(s, index, "ParticleEmitter");
    return nullptr;
}

// ---- the base ----

int IsInViewport(ParticleSystem* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    // The viewport may be given as a number or as userdata. Any other type returns no results, so
    // the script receives nil rather than false.
    if (lua_type(s, 1) != LUA_TNUMBER && lua_type(s, 1) != LUA_TUSERDATA) return 0;
    return PushBool(s, o->IsInViewport(ViewportArgument(s, 1)));
}

// ---- the system ----

int SetEmitter(ParticleSystem* o, lua_State* s) {
    // Without an argument nothing changes.
    if (HasArguments(s, 1)) o->SetEmitter(CheckEmitter(s, 1));
    return 0;
}
// Pushes the emitter the system holds.
int GetEmitter(ParticleSystem* o, lua_State* s) { return PushObject(s, o->GetEmitter()); }
int SetGravity(ParticleSystem* o, lua_State* s) {
    Math::Vector2D gravity;
    // Gravity is changed only when the argument reads as a vector; otherwise the old value stays.
    if (HasArguments(s, 1) && ReadVector(s, 1, gravity)) o->SetGravity(gravity);
    return 0;
}

// The template parameter is the setter, so one function serves every min/max float pair in the
// table.
template <void (ParticleSystem::*Set)(float, float)>
int SetRange(ParticleSystem* o, lua_State* s) {
    if (!HasArguments(s, 2)) return 0;
    // min is read into a local first, because the order in which a call's arguments are evaluated
    // is unspecified. This makes argument 1 always checked before argument 2.
    const float min = CheckFloat(s, 1);
    (o->*Set)(min, CheckFloat(s, 2));
    return 0;
}
template <float (ParticleSystem::*Min)() const, float (ParticleSystem::*Max)() const>
int GetRange(ParticleSystem* o, lua_State* s) {
    // Two results in the order min, max. For example, GetEmissionRate returns both rates as
    // separate values.
    PushNumber(s, (o->*Min)());
    PushNumber(s, (o->*Max)());
    return 2;
}
template <void (ParticleSystem::*Set)(const Math::Color&, const Math::Color&)>
int SetColorRange(ParticleSystem* o, lua_State* s) {
    Math::Color min;
    Math::Color max;
    // Both arguments must be tables. With a missing table or a non-table argument nothing is set
    // and no result is returned.
    if (!HasArguments(s, 2) || !lua_istable(s, 1) || !lua_istable(s, 2)) return 0;
    // ReadColor's result is not checked. Once both arguments are tables, the setter always runs
    // with whatever was read.
    ReadColor(s, 1, min);
    ReadColor(s, 2, max);
    (o->*Set)(min, max);
    return 0;
}
template <const Math::Color& (ParticleSystem::*Min)() const, const Math::Color& (ParticleSystem::*Max)() const>
int GetColorRange(ParticleSystem* o, lua_State* s) {
    // Each colour is pushed as one value, min first, so the script receives two results.
    PushColor(s, (o->*Min)());
    PushColor(s, (o->*Max)());
    return 2;
}
template <void (ParticleSystem::*Set)(const Math::Vector2D&, const Math::Vector2D&)>
int SetScaleRange(ParticleSystem* o, lua_State* s) {
    Math::Vector2D min;
    Math::Vector2D max;
    // Same rule as the colour ranges: two tables or nothing happens.
    if (!HasArguments(s, 2) || !lua_istable(s, 1) || !lua_istable(s, 2)) return 0;
    ReadVector(s, 1, min);
    ReadVector(s, 2, max);
    (o->*Set)(min, max);
    return 0;
}
template <const Math::Vector2D& (ParticleSystem::*Min)() const, const Math::Vector2D& (ParticleSystem::*Max)() const>
int GetScaleRange(ParticleSystem* o, lua_State* s) {
    // Two vectors, min then max.
    PushVector(s, (o->*Min)());
    PushVector(s, (o->*Max)());
    return 2;
}

using P = ParticleSystem;

// Holds the base's rows (blend factors, viewport, HUD, coordinates) and the system's own rows in
// one table. The null pair ends it.
const LuaMethodRow<ParticleSystem> kSystemRows[] = {
    {"SetSrcBlendFactor", &SetRow<&ParticleSystem::SetSrcBlendFactor, ParticleSystem>},
    {"GetSrcBlendFactor", &GetRow<&ParticleSystem::GetSrcBlendFactor, ParticleSystem>},
    {"SetDstBlendFactor", &SetRow<&ParticleSystem::SetDstBlendFactor, ParticleSystem>},
    {"GetDstBlendFactor", &GetRow<&ParticleSystem::GetDstBlendFactor, ParticleSystem>},
    {"IsInViewport", &IsInViewport},
    {"SetHUDObject", &SetRow<&ParticleSystem::SetHUDObject, ParticleSystem>},
    {"IsHUDObject", &GetRow<&ParticleSystem::IsHUDObject, ParticleSystem>},
    {"SetUseLocalCoordinates", &SetRow<&ParticleSystem::SetUseLocalCoordinates, ParticleSystem>},
    {"GetUseLocalCoordinates", &GetRow<&ParticleSystem::GetUseLocalCoordinates, ParticleSystem>},
    {"SetEmitter", &SetEmitter},
    {"GetEmitter", &GetEmitter},
    {"SetGravity", &SetGravity},
    {"GetGravity", &GetRow<&ParticleSystem::GetGravity, ParticleSystem>},
    {"SetEmissionRate", &SetRange<&P::SetEmissionRate>},
    {"GetEmissionRate", &GetRange<&P::GetEmissionRateMin, &P::GetEmissionRateMax>},
    {"SetRecycleParticles", &SetRow<&ParticleSystem::SetRecycleParticles, ParticleSystem>},
    {"GetRecycleParticles", &GetRow<&ParticleSystem::GetRecycleParticles, ParticleSystem>},
    {"SetDestroyIfNotRecycling", &SetRow<&ParticleSystem::SetDestroyIfNotRecycling, ParticleSystem>},
    {"GetDestroyIfNotRecycling", &GetRow<&ParticleSystem::GetDestroyIfNotRecycling, ParticleSystem>},
    {"SetParticleStartingColor", &SetColorRange<&P::SetParticleStartingColor>},
    {"GetParticleStartingColor", &GetColorRange<&P::GetParticleStartingColorMin, &P::GetParticleStartingColorMax>},
    {"SetParticleEndingColor", &SetColorRange<&P::SetParticleEndingColor>},
    {"GetParticleEndingColor", &GetColorRange<&P::GetParticleEndingColorMin, &P::GetParticleEndingColorMax>},
    {"SetParticleLifeTime", &SetRange<&P::SetParticleLifeTime>},
    {"GetParticleLifeTime", &GetRange<&P::GetParticleLifeTimeMin, &P::GetParticleLifeTimeMax>},
    {"SetParticleRotationSpeed", &SetRange<&P::SetParticleRotationSpeed>},
    {"GetParticleRotationSpeed", &GetRange<&P::GetParticleRotationSpeedMin, &P::GetParticleRotationSpeedMax>},
    {"SetParticleSpeed", &SetRange<&P::SetParticleSpeed>},
    {"GetParticleSpeed", &GetRange<&P::GetParticleSpeedMin, &P::GetParticleSpeedMax>},
    {"SetParticleStartingScale", &SetScaleRange<&P::SetParticleStartingScale>},
    {"GetParticleStartingScale", &GetScaleRange<&P::GetParticleStartingScaleMin, &P::GetParticleStartingScaleMax>},
    {"SetParticleEndingScale", &SetScaleRange<&P::SetParticleEndingScale>},
    {"GetParticleEndingScale", &GetScaleRange<&P::GetParticleEndingScaleMin, &P::GetParticleEndingScaleMax>},
    {"SetParticleDirection", &SetRow<&ParticleSystem::SetParticleDirection, ParticleSystem>},
    {"GetParticleDirection", &GetRow<&ParticleSystem::GetParticleDirection, ParticleSystem>},
    {"Reset", &DoRow<&ParticleSystem::Reset, ParticleSystem>},
    {"Clone", &CloneRow<ParticleSystem>},
    {"WarmUp", &SetRow<&ParticleSystem::WarmUp, ParticleSystem>},
    {nullptr, nullptr},
};

// ---- emitters ----

int EmitterObjectFunction(ParticleEmitter* o, lua_State* s) { return ObjectFunction(o->GetScript(), s); }
// Argument 1 is a float passed to the emitter. The point and the direction come back as two
// results, in that order.
int GetPositionAndDirection(ParticleEmitter* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    Math::Point2D point;
    Math::Vector2D direction;
    o->GetPositionAndDirection(CheckFloat(s, 1), point, direction);
    PushPoint(s, point);
    PushVector(s, direction);
    return 2;
}
// The copy goes through PushOwnedObject, whereas GetEmitter above uses PushObject.
int CloneEmitter(ParticleEmitter* o, lua_State* s) { return PushOwnedObject(s, o->Clone()); }
int AddEmitterManagedObject(ParticleEmitter* o, lua_State* s) { return AddManagedObject(s, *o); }

// Every emitter class name gets these same six rows. The null pair ends the table.
const LuaMethodRow<ParticleEmitter> kEmitterRows[] = {
    {"ObjectFunction", &EmitterObjectFunction},
    {"GetPositionAndDirection", &GetPositionAndDirection},
    {"Clone", &CloneEmitter},
    {"SetScript", &SetRow<&ParticleEmitter::SetScriptName, ParticleEmitter>},
    {"RunScript", &DoRow<&ParticleEmitter::RunScript, ParticleEmitter>},
    {"AddManagedObject", &AddEmitterManagedObject},
    {nullptr, nullptr},
};

// Binds rows in this order: the GameObject rows without records, the network-data rows, then the
// system's table.
void BindParticleTables(lua_State* state) {
    BindGameObjectRows(state, "ParticleSystem", {BRACKWELL_ROWS_WITHOUT_RECORDS});
    BindNetworkDataRows(state, "ParticleSystem");
    LuaBindMethods(state, "ParticleSystem", kSystemRows);
    for (const char* const name : kEmitterNames) LuaBindMethods(state, name, kEmitterRows);
}

} // namespace

// Registers BindParticleTables with the script-binding registry.
LUA_REGISTER_BINDING(&BindParticleTables);

} // namespace Brackwell
