#pragma once
// Static collision shapes: circles (kind 2) and line segments (kind 3) placed in world space in
// a layer, one per line of a layer's static-collision file. The layer owns them, enters them
// into its partition grid and tests moving dynamic objects against them.
//
// Each class numbers its objects from a program-wide counter (1 after the engine's Clear); the
// contact records that name a static shape carry that serial number, not its slot.

#include "Collision_MainCollisionObject.h"
#include "Core_File.h"
#include "Math_Circle2D.h"
#include "Math_LineSegment2D.h"

#include <cstdint>

namespace Collision2D {

template <typename Geometry, int Kind>
class StaticCollisionShape : public MainCollisionObject {
public:
    // A saved class counter past this is refused: serial numbers name objects within 16 bits.
    static constexpr std::int32_t MaximumSerialCounter = 0x10000;

    // Takes the next serial number of the class.
    StaticCollisionShape() : MainCollisionObject(Kind), serialNumber(nextSerialNumber++) {}
    // A copy has its own geometry and the next serial number; it keeps the source's owner.
    StaticCollisionShape(const StaticCollisionShape& o)
        : MainCollisionObject(o),
          geometry(o.geometry),
          serialNumber(nextSerialNumber++),
          userId(o.userId),
          zCollision(o.zCollision),
          tested(o.tested) {}
    StaticCollisionShape& operator=(const StaticCollisionShape&) = delete;

    void SetUserId(int id) { userId = id; }
    int GetUserId() const { return userId; }
    // Stored unchanged, 255 included.
    void SetZCollision(std::uint8_t z) { zCollision = z; }
    std::uint8_t GetZCollision() const { return zCollision; }
    int GetSerialNumber() const { return serialNumber; }

    // The engine's Clear starts the numbering again at 1.
    static void ResetSerialNumbers() { nextSerialNumber = 1; }
    static int GetNextSerialNumber() { return nextSerialNumber; }

    // Kind, geometry, the class counter, serial number, user id, Z group and tested byte.
    bool Save(Core::File* file) const {
        MainCollisionObject::Save(file);
        geometry.Save(file);
        file->WriteValue(nextSerialNumber);
        file->WriteValue(serialNumber);
        file->WriteValue(userId);
        file->WriteValue(zCollision);
        file->WriteValue(tested);
        return !file->Failed();
    }

    // Also restores the class counter, so that shapes made later repeat no loaded number.
    // Refuses another kind, and a serial number that the saved counter has not handed out yet.
    bool Load(Core::File* file) {
        Geometry readGeometry;
        std::int32_t counter = 0;
        std::int32_t serial = 0;
        std::int32_t readUserId = 0;
        std::uint8_t z = 0;
        std::uint8_t readTested = 0;
        if (!MainCollisionObject::Load(file) || !readGeometry.Load(file)) return false;
        file->ReadValue(counter);
        file->ReadValue(serial);
        file->ReadValue(readUserId);
        file->ReadValue(z);
        file->ReadValue(readTested);
        if (file->Failed() || serial < 1 || serial >= counter || counter > MaximumSerialCounter) return false;
        geometry = readGeometry;
        nextSerialNumber = counter;
        serialNumber = serial;
        userId = readUserId;
        zCollision = z;
        tested = readTested;
        return true;
    }

    Geometry geometry;             // world coordinates
    std::int32_t serialNumber = 0;
    std::int32_t userId = 0;       // the id the static-collision file gives; copied into records
    std::uint8_t zCollision = 0;   // Z collision group
    // Set and cleared by the layer while it tests one dynamic object, so that a shape lying in
    // several cells is tested once per object.
    std::uint8_t tested = 0;

private:
    static inline std::int32_t nextSerialNumber = 1;
};

class StaticCollisionCircle : public StaticCollisionShape<Math::Circle2D, KindStaticCircle> {
public:
    void SetCircle(const Math::Circle2D& circle) { geometry = circle; }
    const Math::Circle2D& GetCircle() const { return geometry; }
    // A new copy (tracked allocation), with its own circle and the next serial number.
    StaticCollisionCircle* Clone() const;
};

class StaticCollisionLineSegment : public StaticCollisionShape<Math::LineSegment2D, KindStaticLineSegment> {
public:
    void SetLineSegment(const Math::LineSegment2D& segment) { geometry = segment; }
    const Math::LineSegment2D& GetLineSegment() const { return geometry; }
    StaticCollisionLineSegment* Clone() const;
};

} // namespace Collision2D
