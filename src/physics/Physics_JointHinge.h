/*
 * Adds no fields or rows of its own. The default constructor and Create give a zeroed JointNail
 * state, to be filled by Load.
 */
#pragma once
// A nail under its own class name.

#include "Physics_JointNail.h"

namespace Physics2D {

class JointHinge : public JointNail {
public:
    JointHinge() = default;
    JointHinge(const Math::Point2D& anchor1, const Math::Point2D& anchor2, const Math::Vector2D& axis, float stiffness,
               float damping, float angleLimit, float errorReduction);

    int PushToLua(lua_State* state) override;
    const char* GetClassName() const override { return "Physics2D::JointHinge"; }
    int GetSize() const override { return static_cast<int>(sizeof(*this)); }
    static Core::Object* Create();
};

} // namespace Physics2D
