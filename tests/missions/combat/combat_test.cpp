// The fight: the tank's health and its crash report, the gun's rate, shells that explode on
// what they hit or time out, enemies destroyed once, and the goal of a combat level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/GameSetup.h"
#include "missions/combat/CombatGoal.h"
#include "missions/combat/EnemyHealth.h"
#include "missions/combat/PlayerFiring.h"
#include "missions/combat/PlayerHealth.h"
#include "missions/combat/ShellImpact.h"
#include "platform/anim/particle_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "support/test_objects.h"
#include "support/world_fixture.h"

namespace dig::test {
namespace {

// Counts matching objects in each loaded scene, whether active or not. Objects already marked
// destroyed are skipped, since they can still be in a scene's list. A count, unlike a find, tells
// one explosion from two.
int liveNamed(const std::string& name) {
    int n = 0;
    for (Scene* s : World::get().loadedScenes())
        for (auto& o : s->objects())
            if (!o->isDestroyed() && o->name == name) ++n;
    return n;
}

// The helpers build parts only when a test asks for them. Tests set a component's fields after the
// helper returns and before the next frame, because the first frame reads them: maxHealth 80 set
// in time gives currentHealth 80.
class Combat : public WorldTest {
  protected:
    // The tank: a floating box (no gravity, so it stays put) named as the levels name it.
    PlayerHealth* tank(float hitDamage, Vec3 at = {0, 2, 0}) {
        GameObject* t = machine("PlayerTank", at);
        auto* h = t->addComponent<PlayerHealth>();
        h->hitDamage = hitDamage;
        return h;
    }
    // A level controller on "MainCamera" with a HUD object it hides on ClearUI.
    GameSetup* controller() {
        GameObject* cam = createObject("MainCamera");
        auto* setup = cam->addComponent<GameSetup>();
        hud_ = createObject("Hud");
        setup->GamePlayObjects.emplace_back(hud_);
        // The controller's first frame has to pass before the time scale is set, so that the value
        // 1 is the one that stays.
        frames(1);
        Time::setTimeScale(1);  // as PLAY leaves it
        return setup;
    }
    // Null until controller() has run, so a test that reads it must call that first.
    GameObject* hud_ = nullptr;
};

// The knocks take 80 to 50, 20 and then 0, where plain subtraction would give -10, and the fourth
// leaves it at 0. HealthIncrement keeps the same two limits: +500 stops at 80 and -1000 at 0.
TEST_F(Combat, HealthStaysBetweenZeroAndItsMaximum) {
    GameSetup* setup = controller();
    PlayerHealth* h = tank(30);
    h->maxHealth = 80;
    frames(1);
    ASSERT_FLOAT_EQ(h->currentHealth, 80);
    // The wall stands exactly where the tank is, so it is added only after the full health has
    // been checked.
    GameObject* wall = solidBox("Wall", "Untagged", {0, 2, 0}, {1, 1, 1});
    for (int i = 0; i < 4; ++i) {  // four knocks of 30 on 80
        h->gameObject().transform().setPosition({0, 2, 0});
        frames(2, 0.02f);
        // Moving 20 units away ends the contact, so the next pass counts as a new knock rather
        // than as one long touch.
        h->gameObject().transform().setPosition({0, 2, 20});
        frames(2, 0.02f);
    }
    EXPECT_FLOAT_EQ(h->currentHealth, 0);
    destroy(wall);
    setup->HealthIncrement(500);
    EXPECT_FLOAT_EQ(h->currentHealth, 80);
    setup->HealthIncrement(-1000);
    EXPECT_FLOAT_EQ(h->currentHealth, 0);
}

// The bar divides by 100 and not by maxHealth: 45 of 150 shows 0.45, where a share of the maximum
// would be 0.3.
TEST_F(Combat, BarShowsHealthOutOfAHundred) {
    PlayerHealth* h = tank(0);
    h->maxHealth = 150;
    Image* bar = progressBar("Armour");
    h->healthProgress = bar;
    frames(1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);  // 150 / 100, held at full
    h->currentHealth = 45;
    frames(1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.45f);
}

TEST_F(Combat, DeathSmokesClearsTheHudAndReportsTheCrashThreeSecondsLater) {
    controller();
    PlayerHealth* h = tank(0);
    GameObject* smoke = hidden("Smoke");
    auto* ps = smoke->addComponent<ParticleSystem>();
    h->smokeParticles = ps;
    frames(1);
    // The HUD is switched on just before the death, so finding it hidden afterwards can only be
    // the work of that one frame.
    hud_->setActive(true);
    // Health is written directly, without a hit. The next frame notices the zero and starts the
    // three-second wait: 1 + 170 frames are 2.85 s, and 12 more make 3.05 s.
    h->currentHealth = 0;
    frames(1);
    EXPECT_TRUE(h->playerDead);
    EXPECT_TRUE(smoke->activeInHierarchy());
    EXPECT_FALSE(hud_->activeSelf());
    EXPECT_FALSE(GameSetup::isCrashed);
    frames(170);  // 2.83 s
    EXPECT_FALSE(GameSetup::isCrashed);
    frames(12);
    EXPECT_TRUE(GameSetup::isCrashed);
}

// With hitDamage 0 a collision costs nothing, so health stays at 100 throughout. The rock comes
// first and must leave isCrashed false; only then can the lake be shown to be what sets it.
TEST_F(Combat, WithoutDamageOnlyWaterEndsTheLevel) {
    controller();
    PlayerHealth* h = tank(0);
    frames(1);
    solidBox("Rock", "Untagged", {0, 2, 0}, {1, 1, 1});
    frames(5, 0.02f);
    EXPECT_FLOAT_EQ(h->currentHealth, 100);
    EXPECT_FALSE(GameSetup::isCrashed);
    solidBox("Lake", "water", {0, 2, 0}, {1, 1, 1});
    frames(2, 0.02f);
    EXPECT_FLOAT_EQ(h->currentHealth, 100);
    EXPECT_TRUE(GameSetup::isCrashed);  // at once, alive
}

// The damage is 10 here, so a single counted hit would show as 90. Both boxes overlap the tank
// during all five steps, and their tags alone keep them from counting.
TEST_F(Combat, DebrisAndTheGroundAreNotHits) {
    PlayerHealth* h = tank(10);
    frames(1);
    solidBox("Scrap", "Debris", {0, 2, 0}, {1, 1, 1});
    solidBox("Floor", "ground", {0, 2, 0.5f}, {1, 1, 1});
    frames(5, 0.02f);
    EXPECT_FLOAT_EQ(h->currentHealth, 100);
}

class Gun : public Combat {
  protected:
    // Each gun starts at the same point and fires along +z. The reload time is in seconds.
    PlayerFiring* gun(float reload) {
        GameObject* g = createObject("Gun");
        g->transform().setPosition({0, 5, 0});
        auto* f = g->addComponent<PlayerFiring>();
        f->bulletObject.name = "combat/shell";
        f->bulletspeed = 50;
        f->reloadTime = reload;
        return f;
    }
};

// The first shot leaves inside FireHold itself, before any frame runs. The held trigger then adds
// one at 0.5 s and one at 1 s, which makes three.
TEST_F(Gun, HeldTriggerFiresAtTheGunsRateNotEveryFrame) {
    PlayerFiring* f = gun(0.5f);
    frames(1);
    f->FireHold(true);
    EXPECT_EQ(f->shotsFired, 1);  // at once
    frames(60);                   // 1 s more: two reloads
    EXPECT_EQ(f->shotsFired, 3);
    EXPECT_FALSE(f->Firing());  // a tap while it reloads does nothing
    f->FireHold(false);
    // Two seconds would hold four more reloads, so an unchanged count shows that the release took
    // effect.
    frames(120);
    EXPECT_EQ(f->shotsFired, 3);
}

// The test never calls FireHold(false); the gun itself clears triggerHeld once fireButton is
// inactive. The second that follows has room for four reloads of 0.25 s.
TEST_F(Gun, TheTriggerLetsGoWhenItsButtonIsHidden) {
    PlayerFiring* f = gun(0.25f);
    GameObject* button = createObject("Fire");
    f->fireButton = button;
    frames(1);
    f->FireHold(true);
    button->setActive(false);
    frames(60);
    EXPECT_EQ(f->shotsFired, 1);
    EXPECT_FALSE(f->triggerHeld);
}

TEST_F(Gun, AShellThatHitsNothingIsGoneAfterHalfASecond) {
    PlayerFiring* f = gun(1);
    frames(1);
    ASSERT_TRUE(f->Firing());
    // The pointer is used only while the shell is still in flight. After the timeout the test
    // counts by name instead of touching an object that may be gone.
    GameObject* shell = f->bulletenemy.get();
    ASSERT_TRUE(shell);
    frames(2);
    EXPECT_GT(shell->transform().position().z, 0.5f);  // flying along the gun
    frames(26);                                        // 0.47 s
    EXPECT_EQ(liveNamed("Shell"), 1);
    frames(4);
    EXPECT_EQ(liveNamed("Shell"), 0);
}

TEST_F(Gun, AShellExplodesOnTheEnemyItHitsAndNotOnItsShooter) {
    PlayerFiring* f = gun(1);
    GameObject* enemy = solidBox("Enemy1", "Enemy", {0, 5, 12}, {4, 4, 2});
    auto* e = enemy->addComponent<EnemyHealth>();
    e->maxHealth = 50;
    // The gun sits inside a box of its own, which its shells pass through.
    f->gameObject().addComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    frames(1);
    f->Firing();
    // These 0.6 s outlast a shell's half second, so a missing shell alone would not prove a hit.
    // The hit count and the lost health do.
    frames(30, 0.02f);
    EXPECT_EQ(e->hitsTaken, 1);
    // One shell takes 34, so the enemy is left with 16 and survives.
    EXPECT_FLOAT_EQ(e->health, 50 - 34);
    EXPECT_EQ(liveNamed("Shell"), 0);
    EXPECT_EQ(liveNamed("Explosion"), 1);
}

TEST_F(Gun, TwoShellsOnTheLastEnemyInOneStepWinOnce) {
    GameSetup* setup = controller();
    GameObject* enemy = solidBox("Enemy1", "Enemy", {0, 5, 12}, {6, 4, 2});
    auto* e = enemy->addComponent<EnemyHealth>();
    // With 30 health against 34 damage either shell is enough alone, so the second one meets an
    // enemy already destroyed.
    e->maxHealth = 30;
    GameObject* battle = createObject("Battle");
    auto* goal = battle->addComponent<CombatGoal>();
    std::vector<PlayerFiring*> guns = {gun(1), gun(1)};
    // The enemy spans x from -3 to 3, so shells from x = 0 and x = 1.5 both strike its flat front
    // at the same distance, in the same step.
    guns[1]->transform().setPosition({1.5f, 5, 0});
    frames(1);
    ASSERT_EQ(goal->enemyCount, 1);
    for (PlayerFiring* g : guns)
        ASSERT_TRUE(g->Firing());
    frames(30, 0.02f);
    EXPECT_EQ(e->hitsTaken, 1);  // the second shell found it destroyed
    EXPECT_TRUE(e->destroyed);
    EXPECT_TRUE(goal->finished);
    EXPECT_EQ(GameSetup::goalAchievedCount, 1);
    EXPECT_EQ(setup->maxGoalCount, 1);
    int destroyedLines = 0;
    // The comparison adds 1 for each matching line, so a second report of the same enemy would
    // give 2.
    for (const std::string& line : logLines())
        destroyedLines += line == "Enemy destroyed: Enemy1";
    EXPECT_EQ(destroyedLines, 1);
    // Both shells explode, although only one of them counted as a hit.
    EXPECT_EQ(liveNamed("Explosion"), 2);
}

TEST_F(Combat, NoWinOnceTheTankIsDead) {
    controller();
    // The tank is kept at z = -30, far from the enemy, so nothing but the written zero can affect
    // its health.
    PlayerHealth* h = tank(0, {0, 2, -30});
    GameObject* enemy = solidBox("Enemy1", "Enemy", {0, 5, 12}, {6, 4, 2});
    auto* e = enemy->addComponent<EnemyHealth>();
    auto* goal = createObject("Battle")->addComponent<CombatGoal>();
    frames(1);
    h->currentHealth = 0;
    // The death needs its own frame before the enemy falls; otherwise the goal could see the last
    // enemy gone while the tank still counts as alive.
    frames(1);
    e->TakeHit(1000);
    frames(2);
    EXPECT_FALSE(goal->finished);
    EXPECT_FALSE(GameSetup::isLevelFinish);
}

}  // namespace
}  // namespace dig::test
