/*
 * Builds small particle hierarchies for effect tests and checks how a chisel is wired to its
 * stroke. makeEffectGroup lists the root and its two children in `systems` and keeps the
 * grandchild apart, so state() reports on those three alone and a test can see whether a switch
 * reached too deep.
 */
#include "support/drill_fixture.h"

#include <gtest/gtest.h>

#include "missions/rock/Pingpong.h"

#include "platform/anim/particle_system.h"

namespace dig::test {

int EffectGroup::state() const {
    int on = 0;
    for (ParticleSystem* ps : systems)
        on += ps->emission();
    // Tested first, so an empty list gives 1; with three systems, 3 emitting gives 1, 2 gives -1
    // and 0 gives 0.
    if (on == static_cast<int>(systems.size())) return 1;
    return on == 0 ? 0 : -1;
}

EffectGroup makeEffectGroup(const std::string& name) {
    EffectGroup g;
    g.root = createObject(name);
    g.systems.push_back(g.root->addComponent<ParticleSystem>());
    for (int i = 0; i < 2; ++i) {
        GameObject* c = createObject(name + "Child" + std::to_string(i));
        c->transform().setParent(&g.root->transform());
        g.systems.push_back(c->addComponent<ParticleSystem>());
        if (i == 0) {
            GameObject* gc = createObject(name + "Grandchild");
            gc->transform().setParent(&c->transform());
            g.grandchild = gc->addComponent<ParticleSystem>();
        }
    }
    return g;
}

Pingpong* fittedHammer(GameObject* chisel, GameObject* top, GameObject* end) {
    if (!chisel || !top || !end) {
        ADD_FAILURE() << "the hammer's chisel, stroke top or stroke end is missing";
        return nullptr;
    }
    EXPECT_NE(chisel->getComponent<BoxCollider>(), nullptr);
    auto* pp = chisel->getComponent<Pingpong>();
    if (!pp) {
        ADD_FAILURE() << "the chisel has no Pingpong";
        return nullptr;
    }
    // EXPECT records a mismatch and carries on, so the Pingpong is returned even then.
    EXPECT_EQ(pp->a.get(), &top->transform());
    EXPECT_EQ(pp->b.get(), &end->transform());
    EXPECT_NEAR(distance(top->transform().localPosition(), chisel->transform().localPosition()),
                0.0f, 1e-4f);
    EXPECT_NEAR(top->transform().localPosition().y - end->transform().localPosition().y, 0.35f,
                1e-4f);
    return pp;
}

}  // namespace dig::test
