#pragma once
namespace dig {
// Clip animations, animators, particles, tweens, camera shake, the on-screen log, movies.
void registerAnimModule();
}  // namespace dig
