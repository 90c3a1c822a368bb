/*
 * Defines the hinge as a JointNail built with kind KindHinge, under its own Lua and class names.
 * Its rows, fields and saving all come from JointNail.
 */
#include "Physics_JointHinge.h"

namespace Physics2D {

CORE_REGISTER_CLASS("Physics2D::JointHinge", &JointHinge::Create);

JointHinge::JointHinge(const Math::Point2D& anchor1, const Math::Point2D& anchor2, const Math::Vector2D& axis,
                       float stiffness, float damping, float angleLimit, float errorReduction)
    : JointNail(KindHinge, anchor1, anchor2, axis, stiffness, damping, angleLimit, errorReduction) {}

int JointHinge::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "JointHinge"); }

Core::Object* JointHinge::Create() { return CORE_NEW JointHinge; }

} // namespace Physics2D
