#pragma once
namespace dig {
void registerPhysicsModule();  // bodies, colliders, triggers, ray casts (the physics world)
}
