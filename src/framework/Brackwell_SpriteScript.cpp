// The script tables of sprites ("Sprite": the GameObject rows, the script values and the
// sprite's own playback, display and clone rows) and of their clips ("SpriteAnimation").

#include "Brackwell_Sprite.h"
#include "Brackwell_SpriteAnimation.h"
#include "Internal_ScriptBindings.h"

namespace Brackwell {

namespace {

using namespace Internal;

int SetFlipHorizontal(Sprite* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetFlipHorizontal(ToBool(s, 1));
    return 0;
}
int GetFlipHorizontal(Sprite* o, lua_State* s) { return PushBool(s, o->GetFlipHorizontal()); }
int SetFlipVertical(Sprite* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetFlipVertical(ToBool(s, 1));
    return 0;
}
int GetFlipVertical(Sprite* o, lua_State* s) { return PushBool(s, o->GetFlipVertical()); }
int GetCurrentFrameDelay(Sprite* o, lua_State* s) { return PushNumber(s, o->GetCurrentFrameDelay()); }
int GetFrameDelay(Sprite* o, lua_State* s) {
    if (!HasArguments(s, 2)) return 0;
    return PushNumber(s, o->GetFrameDelay(CheckInt(s, 1), CheckInt(s, 2)));
}
template <std::int32_t (Sprite::*Query)(std::int32_t) const>
int AnimationQuery(Sprite* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    return PushNumber(s, (o->*Query)(CheckInt(s, 1)));
}
int SetCurrentFrameIndex(Sprite* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetCurrentFrameIndex(CheckInt(s, 1), ToBool(s, 2));
    return 0;
}
int GetCurrentFrameIndex(Sprite* o, lua_State* s) { return PushNumber(s, o->GetCurrentFrameIndex()); }
int IsEndOfAnimation(Sprite* o, lua_State* s) { return PushBool(s, o->IsEndOfAnimation()); }
int SetLoop(Sprite* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetLoop(ToBool(s, 1));
    return 0;
}
int GetLoop(Sprite* o, lua_State* s) { return PushBool(s, o->GetLoop()); }
int GoToFirstFrame(Sprite* o, lua_State* s) {
    o->GoToFirstFrame(ToBool(s, 1));
    return 0;
}
int GoToLastFrame(Sprite* o, lua_State* s) {
    o->GoToLastFrame(ToBool(s, 1));
    return 0;
}
int SetAnimationSpeed(Sprite* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetAnimationSpeed(CheckFloat(s, 1));
    return 0;
}
int GetAnimationSpeed(Sprite* o, lua_State* s) { return PushNumber(s, o->GetAnimationSpeed()); }
int Play(Sprite* o, lua_State* s) {
    o->Play(ToBool(s, 1, true));
    return 0;
}
int Stop(Sprite* o, lua_State*) {
    o->Stop();
    return 0;
}
int IsPlaying(Sprite* o, lua_State* s) { return PushBool(s, o->IsPlaying()); }
int Pause(Sprite* o, lua_State*) {
    o->Pause();
    return 0;
}
int IsPaused(Sprite* o, lua_State* s) { return PushBool(s, o->IsPaused()); }
int GetAnimationsCount(Sprite* o, lua_State* s) { return PushNumber(s, o->GetAnimationsCount()); }
int SetCurrentAnimationIndex(Sprite* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetCurrentAnimationIndex(CheckInt(s, 1), ToBool(s, 2));
    return 0;
}
int GetCurrentAnimationIndex(Sprite* o, lua_State* s) { return PushNumber(s, o->GetCurrentAnimationIndex()); }
int SetCurrentAnimationName(Sprite* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    const char* const name = CheckText(s, 1);
    o->SetCurrentAnimationName(name, ToBool(s, 2));
    return 0;
}
int GetCurrentAnimationName(Sprite* o, lua_State* s) { return PushText(s, o->GetCurrentAnimationName()); }
int IsInViewport(Sprite* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    if (lua_type(s, 1) != LUA_TNUMBER && lua_type(s, 1) != LUA_TUSERDATA) return 0;
    return PushBool(s, o->IsInViewport(ViewportArgument(s, 1)));
}
int SetCollisionActorIndex(Sprite* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetCollisionActorIndex(CheckInt(s, 1));
    return 0;
}
int SetVisibleCollisionData(Sprite* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetVisibleCollisionData(ToBool(s, 1));
    return 0;
}
int GetVisibleCollisionData(Sprite* o, lua_State* s) { return PushBool(s, o->GetVisibleCollisionData()); }
int SetCollisionDataColor(Sprite* o, lua_State* s) {
    Math::Color c;
    if (HasArguments(s, 1) && ReadColor(s, 1, c)) o->SetCollisionDataColor(c);
    return 0;
}
int GetCollisionDataColor(Sprite* o, lua_State* s) { return PushColor(s, o->GetCollisionDataColor()); }
int SetVisibleBoundingRectangle(Sprite* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetVisibleBoundingRectangle(ToBool(s, 1));
    return 0;
}
int GetVisibleBoundingRectangle(Sprite* o, lua_State* s) { return PushBool(s, o->GetVisibleBoundingRectangle()); }
int SetBoundingRectangleColor(Sprite* o, lua_State* s) {
    Math::Color c;
    if (HasArguments(s, 1) && ReadColor(s, 1, c)) o->SetBoundingRectangleColor(c);
    return 0;
}
int GetBoundingRectangleColor(Sprite* o, lua_State* s) { return PushColor(s, o->GetBoundingRectangleColor()); }

const LuaMethodRow<Sprite> kSpriteRows[] = {
    {"SetFlipHorizontal", &SetFlipHorizontal},
    {"GetFlipHorizontal", &GetFlipHorizontal},
    {"SetFlipVertical", &SetFlipVertical},
    {"GetFlipVertical", &GetFlipVertical},
    {"GetCurrentFrameDelay", &GetCurrentFrameDelay},
    {"GetFrameDelay", &GetFrameDelay},
    {"GetFramesCount", &AnimationQuery<&Sprite::GetFramesCount>},
    {"GetFrameWidth", &AnimationQuery<&Sprite::GetFrameWidth>},
    {"GetFrameHeight", &AnimationQuery<&Sprite::GetFrameHeight>},
    {"SetCurrentFrameIndex", &SetCurrentFrameIndex},
    {"GetCurrentFrameIndex", &GetCurrentFrameIndex},
    {"IsEndOfAnimation", &IsEndOfAnimation},
    {"SetLoop", &SetLoop},
    {"GetLoop", &GetLoop},
    {"GoToFirstFrame", &GoToFirstFrame},
    {"GoToLastFrame", &GoToLastFrame},
    {"SetAnimationSpeed", &SetAnimationSpeed},
    {"GetAnimationSpeed", &GetAnimationSpeed},
    {"Play", &Play},
    {"Stop", &Stop},
    {"IsPlaying", &IsPlaying},
    {"Pause", &Pause},
    {"IsPaused", &IsPaused},
    {"GetAnimationsCount", &GetAnimationsCount},
    {"SetCurrentAnimationIndex", &SetCurrentAnimationIndex},
    {"GetCurrentAnimationIndex", &GetCurrentAnimationIndex},
    {"SetCurrentAnimationName", &SetCurrentAnimationName},
    {"GetCurrentAnimationName", &GetCurrentAnimationName},
    {"IsInViewport", &IsInViewport},
    {"SetHUDObject", &SetHUDObjectRow<Sprite>},
    {"IsHUDObject", &IsHUDObjectRow<Sprite>},
    {"SetCollisionActorIndex", &SetCollisionActorIndex},
    {"SetVisibleCollisionData", &SetVisibleCollisionData},
    {"GetVisibleCollisionData", &GetVisibleCollisionData},
    {"SetCollisionDataColor", &SetCollisionDataColor},
    {"GetCollisionDataColor", &GetCollisionDataColor},
    {"SetVisibleBoundingRectangle", &SetVisibleBoundingRectangle},
    {"GetVisibleBoundingRectangle", &GetVisibleBoundingRectangle},
    {"SetBoundingRectangleColor", &SetBoundingRectangleColor},
    {"GetBoundingRectangleColor", &GetBoundingRectangleColor},
    {"Clone", &CloneRow<Sprite>},
    {nullptr, nullptr},
};

// ---- clips ----

int SetName(SpriteAnimation* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetName(CheckText(s, 1));
    return 0;
}
int GetName(SpriteAnimation* o, lua_State* s) { return PushText(s, o->GetName()); }
int GetFrameWidth(SpriteAnimation* o, lua_State* s) { return PushNumber(s, o->GetFrameWidth()); }
int GetFrameHeight(SpriteAnimation* o, lua_State* s) { return PushNumber(s, o->GetFrameHeight()); }
int GetFramesCount(SpriteAnimation* o, lua_State* s) { return PushNumber(s, o->GetFramesCount()); }
int GetClipFrameDelay(SpriteAnimation* o, lua_State* s) {
    if (!HasArguments(s, 1)) return 0;
    return PushNumber(s, o->GetFrameDelay(CheckInt(s, 1)));
}
int SetLoopStartingFrame(SpriteAnimation* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetLoopStartingFrame(CheckInt(s, 1));
    return 0;
}
int GetLoopStartingFrame(SpriteAnimation* o, lua_State* s) { return PushNumber(s, o->GetLoopStartingFrame()); }
int SetLoopEndingFrame(SpriteAnimation* o, lua_State* s) {
    if (HasArguments(s, 1)) o->SetLoopEndingFrame(CheckInt(s, 1));
    return 0;
}
int GetLoopEndingFrame(SpriteAnimation* o, lua_State* s) { return PushNumber(s, o->GetLoopEndingFrame()); }

const LuaMethodRow<SpriteAnimation> kAnimationRows[] = {
    {"SetName", &SetName},
    {"GetName", &GetName},
    {"GetFrameWidth", &GetFrameWidth},
    {"GetFrameHeight", &GetFrameHeight},
    {"GetFramesCount", &GetFramesCount},
    {"GetFrameDelay", &GetClipFrameDelay},
    {"SetLoopStartingFrame", &SetLoopStartingFrame},
    {"GetLoopStartingFrame", &GetLoopStartingFrame},
    {"SetLoopEndingFrame", &SetLoopEndingFrame},
    {"GetLoopEndingFrame", &GetLoopEndingFrame},
    {nullptr, nullptr},
};

void BindSpriteTables(lua_State* state) {
    BindGameObjectRows(state, "Sprite", {"ChangeNetworkOwner"});
    BindNetworkDataRows(state, "Sprite");
    LuaBindMethods(state, "Sprite", kSpriteRows);
    LuaBindMethods(state, "SpriteAnimation", kAnimationRows);
}

} // namespace

LUA_REGISTER_BINDING(&BindSpriteTables);

} // namespace Brackwell
