/*
 * Defines the spring as a JointNail built with kind KindSpring, under its own names. Its spring
 * action comes from JointNail's stiffness and damping, with the same rows and saved fields.
 */
#include "Physics_JointSpring.h"

namespace Physics2D {

CORE_REGISTER_CLASS("Physics2D::JointSpring", &JointSpring::Create);

JointSpring::JointSpring(const Math::Point2D& anchor1, const Math::Point2D& anchor2, const Math::Vector2D& axis,
                       float stiffness, float damping, float angleLimit, float errorReduction)
    : JointNail(KindSpring, anchor1, anchor2, axis, stiffness, damping, angleLimit, errorReduction) {}

int JointSpring::PushToLua(lua_State* state) { return Core::PushObjectToLua(state, this, "JointSpring"); }

Core::Object* JointSpring::Create() { return CORE_NEW JointSpring; }

} // namespace Physics2D
