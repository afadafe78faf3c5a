#include "missions/excavator/ExcavatorIntro.h"

#include <algorithm>
#include <string>

#include "level/GameSetup.h"
#include "level/My_LevelManager.h"
#include "level/level_intros.h"
#include "missions/excavator/GamePlay.h"
#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "state/progress_keys.h"

namespace dig {

namespace {

// The rock is let go this long before the middle of the intro, so it lands about then.
constexpr float kRockFall = 1.5f;
// How long the level's instruction line stands once the play view has come.
constexpr double kLineSeconds = 6;
// How the rock tumbles once let go (radians per second about the world axes).
const Vec3 kRockSpin{1.8f, 0.6f, -2.4f};

void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

Transform* anchor(Transform* intro, const char* name) {
    return intro ? intro->find(name) : nullptr;
}

bool hasRun(const Animator& a) {
    return std::find(a.parameters.begin(), a.parameters.end(), "Run") != a.parameters.end();
}

}  // namespace

float ExcavatorIntro::introSeconds(int level) {
    const LevelIntro* intro = levelIntro(level);
    return intro && intro->flight ? intro->length : 0;
}

float ExcavatorIntro::ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

void ExcavatorIntro::start() {
    const int level = SettingsStore::getInt(keys::LevelOpen);
    length = introSeconds(level);
    elapsed = 0;
    rockDropped = false;
    GamePlay* play = mission.get();
    if (!play) {
        Log::error("ExcavatorIntro: no mission script wired");
        return;
    }
    GameObject* content =
        My_LevelManager::instance ? My_LevelManager::instance->levelContent.get() : nullptr;
    if (content) {
        for (Animator* a : content->getComponentsInChildren<Animator>(true)) {
            if (!hasRun(*a)) continue;
            bool listed = false;
            for (auto& p : play->Peoples)
                listed = listed || p.get() == a;
            if (!listed) play->Peoples.push_back(a);
        }
    }
    if (length <= 0) {
        // The level opens in the play view, as the scene shows it.
        show(play->DemoCAm, false);
        show(play->FallROck, false);
        return;
    }
    Transform* intro = content ? content->transform().find("Intro") : nullptr;
    if (!intro) Log::error("ExcavatorIntro: level " + std::to_string(level) + " has no Intro");
    from_ = anchor(intro, "CameraFrom");
    to_ = anchor(intro, "CameraTo");
    lookAt_ = anchor(intro, "LookAt");
    lookFrom_ = anchor(intro, "LookFrom");
    if (!lookFrom_) lookFrom_ = lookAt_.get();
    rockDrop_ = anchor(intro, "RockDrop");
    // The rock that stands by the site once the intro is over (levels 2, 3, 8, 9), if the
    // area says where.
    if (Transform* stands = anchor(intro, "DumperRock")) {
        if (GameObject* dumper = play->DemoDumperRock.get())
            dumper->transform().setPositionAndRotation(stands->position(), stands->rotation());
    }

    // The instruction line waits for the play view: over the flight it would hide the site,
    // and the frame takes it away 6 s after PLAY, before the player can drive.
    if (GameObject* cam = GameObject::find("MainCamera")) {
        if (auto* frame = cam->getComponent<GameSetup>()) line_ = frame->instructionText.get();
    }
    if (line_) {
        briefLine_ = line_->text;
        line_->text = "";
    }
    show(play->MainCamera, false);
    show(play->Controling, false);
    for (auto& o : holdBack)
        show(o, false);
    show(play->DemoCAm, true);
    running_ = true;
    startedAt_ = Time::time();  // as the mission script's delayed calls count
    placeCamera();
    // The rock comes into the picture when it is let go, not hanging in the sky before.
    show(play->FallROck, false);
}

void ExcavatorIntro::placeCamera() {
    GamePlay* play = mission.get();
    GameObject* cam = play ? play->DemoCAm.get() : nullptr;
    if (!cam || !from_ || !to_ || !lookAt_) return;
    const float s = ease(length > 0 ? elapsed / length : 1);
    Vec3 at = lerp(from_->position(), to_->position(), s);
    Vec3 look = lerp(lookFrom_->position(), lookAt_->position(), s);
    cam->transform().setPosition(at);
    if (dig::length(look - at) > 1e-3f) cam->transform().setRotation(Quat::lookRotation(look - at));
}

void ExcavatorIntro::dropRock() {
    rockDropped = true;
    GamePlay* play = mission.get();
    GameObject* rock = play ? play->FallROck.get() : nullptr;
    if (!rock) return;
    if (rockDrop_) {
        rock->transform().setPosition(rockDrop_->position());
        rock->transform().setRotation(rockDrop_->rotation());
    }
    rock->setActive(true);
    if (auto* body = rock->getComponent<Rigidbody>()) {
        body->setVelocity({});
        body->setAngularVelocity(kRockSpin);
    }
}

void ExcavatorIntro::keepLine() {
    Text* text = line_.get();
    if (!text) {
        briefing_ = false;
        return;
    }
    if (text->text != briefLine_ && !text->text.empty()) {
        briefing_ = false;  // the mission wrote a line of its own: it has the panel now
    } else if (Time::time() >= briefEnd_) {
        if (text->text == briefLine_) text->text = "";
        briefing_ = false;
    } else if (text->text.empty()) {
        text->text = briefLine_;  // the frame's clearing, counted from PLAY, comes too early
    }
}

void ExcavatorIntro::lateUpdate() {
    if (briefing_) keepLine();
    if (!running_) return;
    GamePlay* play = mission.get();
    if (!play || play->NowStart) {
        running_ = false;  // the play view has come (timer or skip)
        for (auto& o : holdBack)
            show(o, true);
        // The level's instruction line now, for the first seconds of driving.
        if (line_ && !briefLine_.empty() && line_->text.empty()) {
            line_->text = briefLine_;
            briefEnd_ = Time::time() + kLineSeconds;
            briefing_ = true;
        }
        return;
    }
    // PLAY and resume bring the HUD back with the driving controls; not yet.
    if (play->Controling && play->Controling->activeSelf()) play->Controling->setActive(false);
    for (auto& o : holdBack)
        if (o && o->activeSelf()) o->setActive(false);
    elapsed = static_cast<float>(Time::time() - startedAt_);
    placeCamera();
    if (!rockDropped && elapsed >= std::max(0.0f, length * 0.5f - kRockFall)) dropRock();
}

void ExcavatorIntro::describe(TypeBuilder<ExcavatorIntro>& t) {
    t.field("mission", &ExcavatorIntro::mission)
        .field("holdBack", &ExcavatorIntro::holdBack)
        .field("length", &ExcavatorIntro::length)
        .field("elapsed", &ExcavatorIntro::elapsed)
        .field("rockDropped", &ExcavatorIntro::rockDropped);
}

}  // namespace dig
