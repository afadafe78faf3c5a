/*
 * Drives the live animation components through the frame from one subsystem and registers their
 * types with the engine. Each phase walks a component type's list of live objects and passes on
 * the elapsed time; the components do the sampling. A shake applied in guiPass stays on until
 * beginFrame of the next frame takes it off, so those two phases work as a pair.
 */
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/earthquake_filter.h"
#include "platform/anim/module.h"
#include "platform/anim/movie_player.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/screen_log.h"
#include "platform/anim/tween_scale.h"
#include "platform/engine/game_time.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/subsystem.h"
#include "platform/engine/world.h"

namespace dig {

namespace {
// Samples animations and steps particles after the scripts' lateUpdate (game time), runs
// movies (real time), and shakes cameras for the picture only: after the GUI pass, undone
// at the start of the next frame.
class AnimSubsystem : public Subsystem {
  public:
    const char* subsystemName() const override { return "animation"; }
    void beginFrame() override {
        for (EarthquakeFilter* e : copy(EarthquakeFilter::all()))
            e->removeShake();
        MoviePlayer::advance(Time::unscaledDeltaTime());
    }
    void afterLateUpdate() override {
        float dt = Time::deltaTime();
        // Advancing may fire clip events, which call operations on components and so can change
        // the live list. Walking a copy keeps the loop valid, and the isDestroyed check passes
        // over a component destroyed earlier in the same walk.
        for (Animation* a : copy(Animation::all()))
            if (!a->isDestroyed()) a->advance(dt);
        for (Animator* a : copy(Animator::all()))
            if (!a->isDestroyed()) a->advance(dt);
        for (ParticleSystem* p : copy(ParticleSystem::all()))
            if (!p->isDestroyed()) p->advance(dt);
    }
    void guiPass() override {
        // The clock adds up game time, so while the delta is 0 every filter gets the same clock
        // value again.
        shakeClock_ += Time::deltaTime();
        for (EarthquakeFilter* e : copy(EarthquakeFilter::all()))
            if (!e->isDestroyed()) e->applyShake(shakeClock_);
    }
    void endFrame() override { MoviePlayer::endFrame(); }
    void resetWorld() override {
        MoviePlayer::reset();
        shakeClock_ = 0;
    }

  private:
    template <class T>
    static std::vector<T*> copy(const std::vector<T*>& v) {
        return v;
    }
    float shakeClock_ = 0;
};
}  // namespace

void registerAnimModule() {
    // Static because the world is handed its address and uses it after this function returns.
    static AnimSubsystem anim;
    World::get().addSubsystem(&anim);
    Registry::registerComponent<Animation>("Animation");
    Registry::registerComponent<Animator>("Animator");
    Registry::registerComponent<ParticleSystem>("ParticleSystem");
    Registry::registerComponent<TweenScale>("TweenScale");
    Registry::registerComponent<EarthquakeFilter>("EarthquakeFilter");
    Registry::registerComponent<ScreenLog>("ScreenLog");
    ResetRegistry::add("Animation", [] {
        AnimationClip::clearCache();
        MoviePlayer::reset();
        ParticleSystem::resetSeeds();
    });
}

}  // namespace dig
