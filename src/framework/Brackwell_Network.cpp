#include "Brackwell_Network.h"

#include "Brackwell_GameObject.h"

namespace Brackwell {

QorNet::QorNet() = default;
QorNet::~QorNet() = default;
int QorNet::PushToLua(lua_State* state) { return Core::PushAddressToLua(state, this, "QorNet"); }
void QorNet::Update(float) {}

} // namespace Brackwell
