// The script tables of sprites ("Sprite": the GameObject rows, the script values and the
// sprite's own playback, display and clone rows) and of their clips ("SpriteAnimation").

#include "Brackwell_Sprite.h"
#include "Brackwell_SpriteAnimation.h"
#include "Internal_ScriptBindings.h"

namespace Brackwell {

namespace {

using namespace Internal;

// Both integers go to Sprite::GetFrameDelay. When HasArguments refuses the stack, the handler
// returns 0 results, so the script call yields nothing.
int GetFrameDelay(Sprite* o, lua_State* s) {
    if (!HasArguments(s, 2)) return 0;
    return PushNumber(s, o->GetFrameDelay(CheckInt(s, 1), CheckInt(s, 2)));
}
// One template serves every sprite query that takes one integer and returns one integer. The
// member pointer is a template argument, so each table row that names a different member gets its
// own instantiation.
template <std::int32_t (Sprite::*Query)(std::int32_t) const>
int AnimationQuery(Sprite* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    return PushNumber(s, (o->*Query)(CheckInt(s, 1)));
}
int SetCurrentFrameIndex(Sprite* o, lua_State* s) {
    // Nothing changes when HasArguments refuses the stack. Argument 2 is read with ToBool and
    // passed as the method's second parameter.
    if (HasArguments(s, 1)) o->SetCurrentFrameIndex(CheckInt(s, 1), ToBool(s, 2));
    return 0;
}
int GoToFirstFrame(Sprite* o, lua_State* s) {
    // No argument check here: argument 1 goes straight through ToBool, as in GoToLastFrame.
    o->GoToFirstFrame(ToBool(s, 1));
    return 0;
}
int GoToLastFrame(Sprite* o, lua_State* s) {
    o->GoToLastFrame(ToBool(s, 1));
    return 0;
}
int Play(Sprite* o, lua_State* s) {
    // Play is the only handler here that gives ToBool an explicit default, true, for its flag.
    o->Play(ToBool(s, 1, true));
    return 0;
}
int SetCurrentAnimationIndex(Sprite* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetCurrentAnimationIndex(CheckInt(s, 1), ToBool(s, 2));
    return 0;
}
int SetCurrentAnimationName(Sprite* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    // The name comes from CheckText and goes on with the flag read from argument 2.
    const char* const name = CheckText(s, 1);
    o->SetCurrentAnimationName(name, ToBool(s, 2));
    return 0;
}
int IsInViewport(Sprite* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    // Only a number or a userdata reaches ViewportArgument; any other type returns no result.
    if (lua_type(s, 1) != LUA_TNUMBER && lua_type(s, 1) != LUA_TUSERDATA) return 0;
    return PushBool(s, o->IsInViewport(ViewportArgument(s, 1)));
}
int SetCollisionDataColor(Sprite* o, lua_State* s) {
    Math::Color c;
    // The colour is applied only when ReadColor reports success; otherwise the sprite keeps its
    // current colour.
    if (HasArguments(s, 1) && ReadColor(s, 1, c)) o->SetCollisionDataColor(c);
    return 0;
}
int SetBoundingRectangleColor(Sprite* o, lua_State* s) {
    Math::Color c;
    if (HasArguments(s, 1) && ReadColor(s, 1, c)) o->SetBoundingRectangleColor(c);
    return 0;
}

// Each row pairs a script name with a handler. SetRow, GetRow and DoRow wrap a member function,
// and the null pair closes the table.
const LuaMethodRow<Sprite> kSpriteRows[] = {
    {"SetFlipHorizontal", &SetRow<&Sprite::SetFlipHorizontal, Sprite>},
    {"GetFlipHorizontal", &GetRow<&Sprite::GetFlipHorizontal, Sprite>},
    {"SetFlipVertical", &SetRow<&Sprite::SetFlipVertical, Sprite>},
    {"GetFlipVertical", &GetRow<&Sprite::GetFlipVertical, Sprite>},
    {"GetCurrentFrameDelay", &GetRow<&Sprite::GetCurrentFrameDelay, Sprite>},
    {"GetFrameDelay", &GetFrameDelay},
    {"GetFramesCount", &AnimationQuery<&Sprite::GetFramesCount>},
    {"GetFrameWidth", &AnimationQuery<&Sprite::GetFrameWidth>},
    {"GetFrameHeight", &AnimationQuery<&Sprite::GetFrameHeight>},
    {"SetCurrentFrameIndex", &SetCurrentFrameIndex},
    {"GetCurrentFrameIndex", &GetRow<&Sprite::GetCurrentFrameIndex, Sprite>},
    {"IsEndOfAnimation", &GetRow<&Sprite::IsEndOfAnimation, Sprite>},
    {"SetLoop", &SetRow<&Sprite::SetLoop, Sprite>},
    {"GetLoop", &GetRow<&Sprite::GetLoop, Sprite>},
    {"GoToFirstFrame", &GoToFirstFrame},
    {"GoToLastFrame", &GoToLastFrame},
    {"SetAnimationSpeed", &SetRow<&Sprite::SetAnimationSpeed, Sprite>},
    {"GetAnimationSpeed", &GetRow<&Sprite::GetAnimationSpeed, Sprite>},
    {"Play", &Play},
    {"Stop", &DoRow<&Sprite::Stop, Sprite>},
    {"IsPlaying", &GetRow<&Sprite::IsPlaying, Sprite>},
    {"Pause", &DoRow<&Sprite::Pause, Sprite>},
    {"IsPaused", &GetRow<&Sprite::IsPaused, Sprite>},
    {"GetAnimationsCount", &GetRow<&Sprite::GetAnimationsCount, Sprite>},
    {"SetCurrentAnimationIndex", &SetCurrentAnimationIndex},
    {"GetCurrentAnimationIndex", &GetRow<&Sprite::GetCurrentAnimationIndex, Sprite>},
    {"SetCurrentAnimationName", &SetCurrentAnimationName},
    {"GetCurrentAnimationName", &GetRow<&Sprite::GetCurrentAnimationName, Sprite>},
    {"IsInViewport", &IsInViewport},
    {"SetHUDObject", &SetRow<&Sprite::SetHUDObject, Sprite>},
    {"IsHUDObject", &GetRow<&Sprite::IsHUDObject, Sprite>},
    {"SetCollisionActorIndex", &SetRow<&Sprite::SetCollisionActorIndex, Sprite>},
    {"SetVisibleCollisionData", &SetRow<&Sprite::SetVisibleCollisionData, Sprite>},
    {"GetVisibleCollisionData", &GetRow<&Sprite::GetVisibleCollisionData, Sprite>},
    {"SetCollisionDataColor", &SetCollisionDataColor},
    {"GetCollisionDataColor", &GetRow<&Sprite::GetCollisionDataColor, Sprite>},
    {"SetVisibleBoundingRectangle", &SetRow<&Sprite::SetVisibleBoundingRectangle, Sprite>},
    {"GetVisibleBoundingRectangle", &GetRow<&Sprite::GetVisibleBoundingRectangle, Sprite>},
    {"SetBoundingRectangleColor", &SetBoundingRectangleColor},
    {"GetBoundingRectangleColor", &GetRow<&Sprite::GetBoundingRectangleColor, Sprite>},
    {"Clone", &CloneRow<Sprite>},
    {nullptr, nullptr},
};

// ---- clips ----

int GetClipFrameDelay(SpriteAnimation* o, lua_State* s) {
    // The frame index is the only argument; an index outside the clip comes back as 0 from
    // SpriteAnimation::GetFrameDelay.
    if (!HasArguments(s, 1)) return 0;
    return PushNumber(s, o->GetFrameDelay(CheckInt(s, 1)));
}

// The clip table holds name, frame sizes, frame delay and the loop range. The loop setters refuse
// a frame outside the clip.
const LuaMethodRow<SpriteAnimation> kAnimationRows[] = {
    {"SetName", &SetRow<&SpriteAnimation::SetName, SpriteAnimation>},
    {"GetName", &GetRow<&SpriteAnimation::GetName, SpriteAnimation>},
    {"GetFrameWidth", &GetRow<&SpriteAnimation::GetFrameWidth, SpriteAnimation>},
    {"GetFrameHeight", &GetRow<&SpriteAnimation::GetFrameHeight, SpriteAnimation>},
    {"GetFramesCount", &GetRow<&SpriteAnimation::GetFramesCount, SpriteAnimation>},
    {"GetFrameDelay", &GetClipFrameDelay},
    {"SetLoopStartingFrame", &SetRow<&SpriteAnimation::SetLoopStartingFrame, SpriteAnimation>},
    {"GetLoopStartingFrame", &GetRow<&SpriteAnimation::GetLoopStartingFrame, SpriteAnimation>},
    {"SetLoopEndingFrame", &SetRow<&SpriteAnimation::SetLoopEndingFrame, SpriteAnimation>},
    {"GetLoopEndingFrame", &GetRow<&SpriteAnimation::GetLoopEndingFrame, SpriteAnimation>},
    {nullptr, nullptr},
};

// Binding order: the GameObject rows without ChangeNetworkOwner, then the network-data rows, then
// the sprite's own rows, and last the separate clip table.
void BindSpriteTables(lua_State* state) {
    BindGameObjectRows(state, "Sprite", {"ChangeNetworkOwner"});
    BindNetworkDataRows(state, "Sprite");
    LuaBindMethods(state, "Sprite", kSpriteRows);
    LuaBindMethods(state, "SpriteAnimation", kAnimationRows);
}

} // namespace

// BindSpriteTables is handed to LUA_REGISTER_BINDING; the tables exist in a lua_State only once
// that function runs on it.
LUA_REGISTER_BINDING(&BindSpriteTables);

} // namespace Brackwell
