#include "Tambervale_BombParticle.h"

#include "Core_Object.h"

CORE_REGISTER_CLASS("BombParticle", &BombParticle::Create);

Core::Object* BombParticle::Create() { return CORE_NEW BombParticle; }

BombParticle* BombParticle::Clone() { return CORE_NEW BombParticle(*this); }
