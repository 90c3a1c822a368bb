#pragma once
// Where a particle system's new particles are born and in which direction they leave. The base
// emitter asks its script ("GetPositionAndDirection"(dt) and "Update"(dt)); the geometric kinds
// draw a point and a unit direction from a point with an angle range, a line, a circle's
// outline, a disk, a rectangle's outline or a filled rectangle.

#include "Core_Object.h"
#include "Core_String.h"
#include "Math_Point2D.h"
#include "Math_Vector2D.h"

#include <vector>

class LuaScript;

namespace Brackwell {

class ParticleEmitter : public Core::Object {
public:
    ParticleEmitter();
    // Frees the managed objects and the script.
    ~ParticleEmitter() override;

    static Core::Object* Create();

    // ---- Core::Object ----
    LuaScript* GetScript() override { return script_; }
    int PushToLua(lua_State* state) override;
    // A new emitter of the same kind and geometry. A scripted emitter's copy gets a script of
    // its own run from the source's compiled chunk, copies of the managed objects as its
    // globals, and its "OnClone"(source) is called.
    ParticleEmitter* Clone() override;
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Brackwell::ParticleEmitter"; }
    int GetSize() const override { return static_cast<int>(sizeof(ParticleEmitter)); }

    // ---- the emitter's own slots ----
    // The birthplace and direction of the next particle (dt in seconds: the frame's, 0 when a
    // system resets). The base asks its script; without one both keep their values.
    virtual void GetPositionAndDirection(float dt, Math::Point2D& position, Math::Vector2D& direction);
    // Once per particle-system update before any particle is born: the script's "Update"(dt).
    virtual void Update(float dt);

    // ---- script ----
    // A file name below "\Resources\Scripts\".
    void SetScriptName(const Core::String& name) { scriptName_ = name; }
    const Core::String& GetScriptName() const { return scriptName_; }
    // Makes the script when there is none, sets "self", runs the file (from the compiled chunk
    // of a script that already ran it, when there is one) and calls its "Constructor".
    void RunScript();
    bool IsScripted() const { return scripted_; }
    bool IsScriptCloned() const { return scriptCloned_; }
    bool GetRunScriptOnLoad() const { return runScriptOnLoad_; }
    // Hands an object to the emitter, which holds it by counted reference until it goes; the script knows it by name.
    void AddManagedObject(Core::Object* object, const Core::String& name);
    const std::vector<Core::Pointer<Core::Object>>& GetManagedObjects() const { return managedObjects_; }

protected:
    // The first step of a copy: the script's name and state flag, no script of its own yet.
    ParticleEmitter(const ParticleEmitter& source);
    // The rest of a copy, once it is complete (its script sees it as what it is).
    void FinishCopy(const ParticleEmitter& source);
    template <typename Kind>
    static Kind* CloneOf(const Kind& source) {
        Kind* const copy = CORE_NEW Kind(source);
        copy->FinishCopy(source);
        return copy;
    }

private:
    // Whether the stream holds the managed objects' data: Save and Load decide alike from the
    // saved fields, so a stream is always read in step with how it was written.
    bool StreamHoldsScriptData() const;

    std::vector<Core::Pointer<Core::Object>> managedObjects_;
    std::vector<Core::String> managedObjectNames_;
    bool scriptCloned_ = false;
    bool runScriptOnLoad_ = false;
    // The script this one's compiled chunk came from; never used through this pointer.
    LuaScript* sharedScript_ = nullptr;
    LuaScript* script_ = nullptr;
    Core::String scriptName_;
    bool scripted_ = false;
};

// Particles leave one point in a direction drawn between two angles (degrees).
class PointEmitter : public ParticleEmitter {
public:
    PointEmitter(const Math::Point2D& position, float minAngle, float maxAngle);
    // At (0, 0), angles 0 to 360.
    PointEmitter();

    static Core::Object* Create();

    int PushToLua(lua_State* state) override;
    PointEmitter* Clone() override;
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Brackwell::PointEmitter"; }
    int GetSize() const override { return static_cast<int>(sizeof(PointEmitter)); }
    void GetPositionAndDirection(float dt, Math::Point2D& position, Math::Vector2D& direction) override;

    void SetPosition(const Math::Point2D& position) { position_ = position; }
    const Math::Point2D& GetPosition() const { return position_; }
    void SetAngles(float minAngle, float maxAngle);
    float GetMinAngle() const { return minAngle_; }
    float GetMaxAngle() const { return maxAngle_; }

private:
    friend class ParticleEmitter;
    PointEmitter(const PointEmitter& source) = default;

    float minAngle_ = 0.0f;   // degrees
    float maxAngle_ = 360.0f; // degrees
    Math::Point2D position_;
};

// Particles are born anywhere on a segment and leave along its normal (-dy, dx), normalised.
class LineEmitter : public ParticleEmitter {
public:
    LineEmitter(const Math::Point2D& start, const Math::Point2D& end);
    LineEmitter();

    static Core::Object* Create();

    int PushToLua(lua_State* state) override;
    LineEmitter* Clone() override;
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Brackwell::LineEmitter"; }
    int GetSize() const override { return static_cast<int>(sizeof(LineEmitter)); }
    void GetPositionAndDirection(float dt, Math::Point2D& position, Math::Vector2D& direction) override;

    void SetLine(const Math::Point2D& start, const Math::Point2D& end);
    const Math::Point2D& GetStart() const { return start_; }
    const Math::Point2D& GetEnd() const { return end_; }

private:
    friend class ParticleEmitter;
    LineEmitter(const LineEmitter& source) = default;

    Math::Point2D start_;
    Math::Point2D end_;
};

// Particles are born on a circle's outline and leave outwards.
class CircleEmitter : public ParticleEmitter {
public:
    CircleEmitter(const Math::Point2D& centre, float radius);
    // At (0, 0) with radius 100.
    CircleEmitter();

    static Core::Object* Create();

    int PushToLua(lua_State* state) override;
    CircleEmitter* Clone() override;
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Brackwell::CircleEmitter"; }
    int GetSize() const override { return static_cast<int>(sizeof(CircleEmitter)); }
    void GetPositionAndDirection(float dt, Math::Point2D& position, Math::Vector2D& direction) override;

    void SetCircle(const Math::Point2D& centre, float radius);
    const Math::Point2D& GetCentre() const { return centre_; }
    float GetRadius() const { return radius_; }

protected:
    friend class ParticleEmitter;
    CircleEmitter(const CircleEmitter& source) = default;

    Math::Point2D centre_;
    float radius_ = 100.0f;
};

// Particles are born inside a disk, at a distance from the centre drawn evenly (so they crowd
// towards the centre), and leave outwards.
class DiskEmitter : public CircleEmitter {
public:
    DiskEmitter(const Math::Point2D& centre, float radius);
    DiskEmitter();

    static Core::Object* Create();

    int PushToLua(lua_State* state) override;
    DiskEmitter* Clone() override;
    const char* GetClassName() const override { return "Brackwell::DiskEmitter"; }
    int GetSize() const override { return static_cast<int>(sizeof(DiskEmitter)); }
    void GetPositionAndDirection(float dt, Math::Point2D& position, Math::Vector2D& direction) override;

private:
    friend class ParticleEmitter;
    DiskEmitter(const DiskEmitter& source) = default;
};

// Particles are born on a rectangle's outline and leave it square to their side: the side from
// corner 0 to 1 (downwards) and from 3 to 0 (leftwards) one time in six each, the two others one
// time in three each.
class RectangleEmitter : public ParticleEmitter {
public:
    // Corners (x, y), (x + width, y), (x + width, y + height), (x, y + height).
    RectangleEmitter(float x, float y, float width, float height);
    // RectangleEmitter(0, 0, 100, 100).
    RectangleEmitter();

    static Core::Object* Create();

    int PushToLua(lua_State* state) override;
    RectangleEmitter* Clone() override;
    void Save(Core::File* file) override;
    void Load(Core::File* file) override;
    const char* GetClassName() const override { return "Brackwell::RectangleEmitter"; }
    int GetSize() const override { return static_cast<int>(sizeof(RectangleEmitter)); }
    void GetPositionAndDirection(float dt, Math::Point2D& position, Math::Vector2D& direction) override;

    void SetRectangle(float x, float y, float width, float height);
    const Math::Point2D& GetCorner(int index) const { return corners_[index & 3]; }

protected:
    friend class ParticleEmitter;
    RectangleEmitter(const RectangleEmitter& source) = default;
    // A side drawn with the side frequencies above: its index and the direction leaving it.
    static int DrawSide(Math::Vector2D& direction);

    Math::Point2D corners_[4];
};

// Particles are born anywhere inside the rectangle; their direction is drawn as a rectangle
// emitter's.
class FilledRectangleEmitter : public RectangleEmitter {
public:
    FilledRectangleEmitter(float x, float y, float width, float height);
    FilledRectangleEmitter();

    static Core::Object* Create();

    int PushToLua(lua_State* state) override;
    FilledRectangleEmitter* Clone() override;
    const char* GetClassName() const override { return "Brackwell::FilledRectangleEmitter"; }
    int GetSize() const override { return static_cast<int>(sizeof(FilledRectangleEmitter)); }
    void GetPositionAndDirection(float dt, Math::Point2D& position, Math::Vector2D& direction) override;

private:
    friend class ParticleEmitter;
    FilledRectangleEmitter(const FilledRectangleEmitter& source) = default;
};

} // namespace Brackwell
