/*
 * Supplies the birthplace and leaving direction of each new particle for seven emitter kinds. The
 * base ParticleEmitter forwards GetPositionAndDirection and Update to a Lua script once one
 * exists, and saves its script settings ahead of every subclass's geometry. Each subclass Save
 * writes the base fields first and each Load reads them first, so the two must keep the same
 * order. The geometric kinds draw from RandomFloat; their GetPositionAndDirection ignores dt and
 * never calls the script's. Copies are made in two steps: the copy constructor, then FinishCopy
 * once the derived object is whole.
 */
#include "Brackwell_ParticleEmitter.h"

#include "Core_File.h"
#include "Brackwell_Random.h"
#include "Internal_FrameworkServices.h"
#include "Lua_ScriptEngine.h"

#include <cmath>

namespace Brackwell {

namespace {

// π/180 converts degrees to radians, which std::cos and std::sin take; 90 degrees becomes about
// 1.5708.
constexpr float kDegreesToRadians = 0.017453292f;
// 2π, the upper bound of the angle drawn for circles and disks; it equals 360 * kDegreesToRadians.
constexpr float kFullTurn = 6.2831855f; // radians

// Each string equals what that class's GetClassName returns, so a rename must change both.
CORE_REGISTER_CLASS("Brackwell::ParticleEmitter", &ParticleEmitter::Create);
CORE_REGISTER_CLASS("Brackwell::PointEmitter", &PointEmitter::Create);
CORE_REGISTER_CLASS("Brackwell::LineEmitter", &LineEmitter::Create);
CORE_REGISTER_CLASS("Brackwell::CircleEmitter", &CircleEmitter::Create);
CORE_REGISTER_CLASS("Brackwell::DiskEmitter", &DiskEmitter::Create);
CORE_REGISTER_CLASS("Brackwell::RectangleEmitter", &RectangleEmitter::Create);
CORE_REGISTER_CLASS("Brackwell::FilledRectangleEmitter", &FilledRectangleEmitter::Create);

// Reads `count` points; all of them or none are stored (none when the stream fails).
bool ReadPoints(Core::File* file, Math::Point2D* points, int count) {
    // Room for four points, so count must be at most 4; callers pass 2 for a line and 4 for a
    // rectangle. Reading into this scratch array first means a stream that fails part way leaves
    // the caller's points untouched.
    Math::Point2D read[4];
    for (int i = 0; i < count; ++i) *file >> read[i];
    if (file->Failed()) return false;
    for (int i = 0; i < count; ++i) points[i] = read[i];
    return true;
}

} // namespace

// ---- the scriptable base ----

ParticleEmitter::ParticleEmitter() = default;

// script_ and the managed objects are not copied: script_ stays null, and sharedScript_ records
// the source's script for a later RunScript.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& source)
    : Core::Object(source), sharedScript_(source.script_), scriptName_(source.scriptName_), scripted_(source.scripted_) {}

ParticleEmitter::~ParticleEmitter() {
    Internal::ReleaseScriptAndManagedObjects(script_, managedObjects_, managedObjectNames_);
}

Core::Object* ParticleEmitter::Create() { return CORE_NEW ParticleEmitter; }

int ParticleEmitter::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "ParticleEmitter"); }

ParticleEmitter* ParticleEmitter::Clone() { return CloneOf(*this); }

// When the source has no script_, the copy keeps the source's scripted_ but has no script_, so
// every script call on it is skipped. Otherwise the new script gets self before the chunk runs,
// the managed objects are copied into it, and OnClone comes last so the hook sees the copy
// complete.
void ParticleEmitter::FinishCopy(const ParticleEmitter& source) {
    if (!scripted_ || source.script_ == nullptr) return;
    scriptCloned_ = true;
    script_ = LuaScript::Create();
    // A failed create leaves scriptCloned_ set but no script.
    if (script_ == nullptr) return;
    script_->SetSelf(this);
    script_->RunCompiled(source.script_);
    Internal::CloneManagedObjects(script_, source.managedObjects_, source.managedObjectNames_, managedObjects_,
                                  managedObjectNames_);
    script_->CallHookWithObject("OnClone", const_cast<ParticleEmitter*>(&source));
}

void ParticleEmitter::GetPositionAndDirection(float dt, Math::Point2D& position, Math::Vector2D& direction) {
    if (scripted_ && script_ != nullptr) script_->CallGetPositionAndDirection(dt, position, direction);
}

void ParticleEmitter::Update(float dt) {
    if (scripted_ && script_ != nullptr) script_->CallHookWithNumber("Update", dt);
}

// RunScriptFile decides the outcome; if it fails, scripted_ keeps its old value and Constructor is
// not called.
void ParticleEmitter::RunScript() {
    if (!Internal::RunScriptFile(script_, sharedScript_, this, scriptName_)) return;
    script_->CallHook("Constructor");
    scripted_ = true;
}

// The two vectors are parallel: entry i of managedObjectNames_ is the name the script knows entry
// i of managedObjects_ by, so push both or neither.
void ParticleEmitter::AddManagedObject(Core::Object* object, const Core::String& name) {
    managedObjects_.push_back(object);
    managedObjectNames_.push_back(name);
}

bool ParticleEmitter::StreamHoldsScriptData() const {
    // The fields Load decides on: a script restarted on loading reads what its running
    // predecessor wrote.
    return scripted_ && !scriptName_.empty() && runScriptOnLoad_ && script_ != nullptr && !script_->IsNotStarted();
}

// Layout: scripted byte, script name, cloned byte, run-on-load byte. Only when
// StreamHoldsScriptData is true, these are followed by each non-null managed object's data in
// vector order, then whatever the script's Save hook writes. Subclasses append their geometry
// after all of this.
void ParticleEmitter::Save(Core::File* file) {
    file->WriteValue(static_cast<std::uint8_t>(scripted_ ? 1 : 0));
    *file << scriptName_;
    file->WriteValue(static_cast<std::uint8_t>(scriptCloned_ ? 1 : 0));
    file->WriteValue(static_cast<std::uint8_t>(runScriptOnLoad_ ? 1 : 0));
    if (!StreamHoldsScriptData()) return;
    for (const Core::Pointer<Core::Object>& object : managedObjects_) {
        if (object != nullptr) object->Save(file);
    }
    script_->CallHook("Save");
}

// All four fields are read into locals and committed only if the stream has not failed, so a short
// stream leaves the emitter's settings as they were.
void ParticleEmitter::Load(Core::File* file) {
    std::uint8_t scripted = 0;
    std::uint8_t cloned = 0;
    std::uint8_t runOnLoad = 0;
    Core::String name;
    file->ReadValue(scripted);
    *file >> name;
    file->ReadValue(cloned);
    file->ReadValue(runOnLoad);
    if (file->Failed()) return;
    scripted_ = scripted != 0;
    scriptName_ = name;
    scriptCloned_ = cloned != 0;
    runScriptOnLoad_ = runOnLoad != 0;
    // Cleared so RunScript runs the named file rather than a donor's compiled chunk.
    sharedScript_ = nullptr;
    // The script runs before the managed data is read, so whatever managed objects exist once it
    // has run receive the saved data. The stream lines up only if these are the same objects, in
    // the same order, as when Save ran.
    if (scripted_ && !scriptName_.empty() && runScriptOnLoad_) RunScript();
    if (!StreamHoldsScriptData()) return;
    for (const Core::Pointer<Core::Object>& object : managedObjects_) {
        if (object != nullptr) object->Load(file);
    }
    script_->CallHook("Load");
}

// ---- point ----

PointEmitter::PointEmitter(const Math::Point2D& position, float minAngle, float maxAngle)
    : minAngle_(minAngle), maxAngle_(maxAngle), position_(position) {}

PointEmitter::PointEmitter() = default;

Core::Object* PointEmitter::Create() { return CORE_NEW PointEmitter; }

int PointEmitter::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "PointEmitter"); }

PointEmitter* PointEmitter::Clone() { return CloneOf(*this); }

void PointEmitter::SetAngles(float minAngle, float maxAngle) {
    minAngle_ = minAngle;
    maxAngle_ = maxAngle;
}

void PointEmitter::GetPositionAndDirection(float, Math::Point2D& position, Math::Vector2D& direction) {
    position = position_;
    // Example: angles 0 and 90 may draw 90, which becomes about 1.5708 radians and the unit
    // direction (0, 1).
    const float angle = RandomFloat(minAngle_, maxAngle_) * kDegreesToRadians;
    direction = Math::Vector2D(std::cos(angle), std::sin(angle));
}

void PointEmitter::Save(Core::File* file) {
    ParticleEmitter::Save(file);
    *file << position_;
    file->WriteValue(minAngle_);
    file->WriteValue(maxAngle_);
}

void PointEmitter::Load(Core::File* file) {
    ParticleEmitter::Load(file);
    Math::Point2D position;
    float angles[2] = {0.0f, 0.0f};
    *file >> position;
    file->ReadValue(angles[0]);
    file->ReadValue(angles[1]);
    // On a failed read the old position and angles stay.
    if (file->Failed()) return;
    position_ = position;
    SetAngles(angles[0], angles[1]);
}

// ---- line ----

LineEmitter::LineEmitter(const Math::Point2D& start, const Math::Point2D& end) : start_(start), end_(end) {}

LineEmitter::LineEmitter() = default;

Core::Object* LineEmitter::Create() { return CORE_NEW LineEmitter; }

int LineEmitter::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "LineEmitter"); }

LineEmitter* LineEmitter::Clone() { return CloneOf(*this); }

void LineEmitter::SetLine(const Math::Point2D& start, const Math::Point2D& end) {
    start_ = start;
    end_ = end;
}

void LineEmitter::GetPositionAndDirection(float, Math::Point2D& position, Math::Vector2D& direction) {
    // Example: start (0, 0), end (10, 0) and t = 0.5 give position (5, 0) and direction (0, 10),
    // normalised to (0, 1).
    const float t = RandomFloat(0.0f, 1.0f);
    const Math::Vector2D d = end_ - start_;
    position = start_ + d * t;
    direction = Math::Vector2D(-d.y, d.x);
    direction.Normalize(); // a segment of no length leaves (0, 0)
}

void LineEmitter::Save(Core::File* file) {
    ParticleEmitter::Save(file);
    *file << start_;
    *file << end_;
}

void LineEmitter::Load(Core::File* file) {
    ParticleEmitter::Load(file);
    Math::Point2D ends[2];
    // Both ends are set or neither is.
    if (ReadPoints(file, ends, 2)) SetLine(ends[0], ends[1]);
}

// ---- circle and disk ----

CircleEmitter::CircleEmitter(const Math::Point2D& centre, float radius) : centre_(centre), radius_(radius) {}

CircleEmitter::CircleEmitter() = default;

Core::Object* CircleEmitter::Create() { return CORE_NEW CircleEmitter; }

int CircleEmitter::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "CircleEmitter"); }

CircleEmitter* CircleEmitter::Clone() { return CloneOf(*this); }

void CircleEmitter::SetCircle(const Math::Point2D& centre, float radius) {
    centre_ = centre;
    radius_ = radius;
}

void CircleEmitter::GetPositionAndDirection(float, Math::Point2D& position, Math::Vector2D& direction) {
    // Example: angle π/2 gives direction (0, 1) and, with centre (0, 0) and radius 100, position
    // (0, 100). The direction stays a unit vector whatever the radius.
    const float angle = RandomFloat(0.0f, kFullTurn);
    direction = Math::Vector2D(std::cos(angle), std::sin(angle));
    position = centre_ + direction * radius_;
}

void CircleEmitter::Save(Core::File* file) {
    ParticleEmitter::Save(file);
    *file << centre_;
    file->WriteValue(radius_);
}

void CircleEmitter::Load(Core::File* file) {
    ParticleEmitter::Load(file);
    Math::Point2D centre;
    float radius = 0.0f;
    *file >> centre;
    file->ReadValue(radius);
    // Centre and radius are set together or not at all.
    if (!file->Failed()) SetCircle(centre, radius);
}

DiskEmitter::DiskEmitter(const Math::Point2D& centre, float radius) : CircleEmitter(centre, radius) {}

DiskEmitter::DiskEmitter() = default;

Core::Object* DiskEmitter::Create() { return CORE_NEW DiskEmitter; }

int DiskEmitter::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "DiskEmitter"); }

DiskEmitter* DiskEmitter::Clone() { return CloneOf(*this); }

void DiskEmitter::GetPositionAndDirection(float, Math::Point2D& position, Math::Vector2D& direction) {
    // Distance and angle are drawn independently; the direction is the unit vector from the centre
    // even when the distance comes out 0.
    const float distance = RandomFloat(0.0f, radius_);
    const float angle = RandomFloat(0.0f, kFullTurn);
    direction = Math::Vector2D(std::cos(angle), std::sin(angle));
    position = centre_ + direction * distance;
}

// ---- rectangles ----

RectangleEmitter::RectangleEmitter(float x, float y, float width, float height) { SetRectangle(x, y, width, height); }

// Gives corners (0, 0), (100, 0), (100, 100), (0, 100).
RectangleEmitter::RectangleEmitter() : RectangleEmitter(0.0f, 0.0f, 100.0f, 100.0f) {}

Core::Object* RectangleEmitter::Create() { return CORE_NEW RectangleEmitter; }

int RectangleEmitter::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "RectangleEmitter"); }

RectangleEmitter* RectangleEmitter::Clone() { return CloneOf(*this); }

void RectangleEmitter::SetRectangle(float x, float y, float width, float height) {
    corners_[0] = Math::Point2D(x, y);
    corners_[1] = Math::Point2D(x + width, y);
    corners_[2] = Math::Point2D(x + width, y + height);
    corners_[3] = Math::Point2D(x, y + height);
}

int RectangleEmitter::DrawSide(Math::Vector2D& direction) {
    static const Math::Vector2D kLeaving[4] = {Math::Vector2D(0.0f, -1.0f), Math::Vector2D(1.0f, 0.0f),
                                               Math::Vector2D(0.0f, 1.0f), Math::Vector2D(-1.0f, 0.0f)};
    // The side must be 0 to 3 to index kLeaving, whose entries follow the corner order: side 0
    // runs from corner 0 to 1 and leaves along (0, -1), and side 3 runs from corner 3 to 0 and
    // leaves along (-1, 0).
    const int side = static_cast<int>(RandomRounded(3));
    direction = kLeaving[side];
    return side;
}

void RectangleEmitter::GetPositionAndDirection(float, Math::Point2D& position, Math::Vector2D& direction) {
    const int side = DrawSide(direction);
    const Math::Point2D& from = corners_[side];
    // & 3 wraps side 3 back to corner 0, closing the outline; side 2 of the default rectangle runs
    // from (100, 100) to (0, 100).
    const Math::Point2D& to = corners_[(side + 1) & 3];
    position = from + (to - from) * RandomFloat(0.0f, 1.0f);
}

void RectangleEmitter::Save(Core::File* file) {
    ParticleEmitter::Save(file);
    for (const Math::Point2D& corner : corners_) *file << corner;
}

void RectangleEmitter::Load(Core::File* file) {
    ParticleEmitter::Load(file);
    // The bool result is not needed: on failure the corners keep their old values.
    ReadPoints(file, corners_, 4);
}

FilledRectangleEmitter::FilledRectangleEmitter(float x, float y, float width, float height)
    : RectangleEmitter(x, y, width, height) {}

FilledRectangleEmitter::FilledRectangleEmitter() = default;

Core::Object* FilledRectangleEmitter::Create() { return CORE_NEW FilledRectangleEmitter; }

int FilledRectangleEmitter::PushToLua(lua_State* state) {
    return Core::PushObjectToLua(state, this, "FilledRectangleEmitter");
}

FilledRectangleEmitter* FilledRectangleEmitter::Clone() { return CloneOf(*this); }

void FilledRectangleEmitter::GetPositionAndDirection(float, Math::Point2D& position, Math::Vector2D& direction) {
    DrawSide(direction);
    // The bounds come from corners 0, 1 and 3 only, which spans the whole area for the
    // axis-aligned corners SetRectangle builds. The direction drawn by DrawSide does not depend on
    // where the point lands.
    const float x = RandomFloat(corners_[0].x, corners_[1].x);
    const float y = RandomFloat(corners_[0].y, corners_[3].y);
    position = Math::Point2D(x, y);
}

} // namespace Brackwell
