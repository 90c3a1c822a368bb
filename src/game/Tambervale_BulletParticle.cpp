#include "Tambervale_BulletParticle.h"

#include "Core_Object.h"

CORE_REGISTER_CLASS("BulletParticle", &BulletParticle::Create);

Core::Object* BulletParticle::Create() { return CORE_NEW BulletParticle; }

BulletParticle* BulletParticle::Clone() { return CORE_NEW BulletParticle(*this); }
