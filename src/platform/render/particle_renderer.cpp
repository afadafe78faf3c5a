/*
 * Flattens the active particle systems into one list of quads, taking blending and size from an
 * enabled ParticleRenderer on the same object, if there is one.
 */
#include "platform/render/particle_renderer.h"

#include "platform/anim/particle_system.h"
#include "platform/engine/game_object.h"
#include "platform/render/overlay_sources.h"

namespace dig {

void ParticleRenderer::describe(TypeBuilder<ParticleRenderer>& t) {
    t.property<bool>(
         "enabled", [](ParticleRenderer& r) { return r.enabled(); },
         [](ParticleRenderer& r, const bool& on) { r.setEnabled(on); })
        .field("additive", &ParticleRenderer::additive)
        .field("sizeScale", &ParticleRenderer::sizeScale);
}

void gatherParticles(std::vector<ParticleQuad>& out) {
    out.clear();
    for (ParticleSystem* ps : ParticleSystem::all()) {
        if (!ps || ps->isDestroyed() || !ps->enabled() || !ps->gameObject().activeInHierarchy())
            continue;
        bool additive = false;
        float scale = 1;
        if (ParticleRenderer* r = ps->gameObject().getComponent<ParticleRenderer>();
            r && r->enabled()) {
            additive = r->additive;
            scale = r->sizeScale;
        }
        // Counts only the particles that pass the test below. The multiplication wraps as unsigned
        // arithmetic, which scatters neighbours: the first three turns are 0, 241 and 226 degrees.
        unsigned i = 0;
        for (const Particle& p : ps->particles()) {
            // Almost transparent or sizeless particles would add quads that nobody sees.
            if (p.color.a <= 0.003f || p.size <= 0) continue;
            // A fixed turn per particle keeps a puff from looking like a grid of discs.
            float turn = static_cast<float>((i++ * 2654435761u) % 360u);
            out.push_back({p.position, p.size * scale, p.color, turn, additive});
        }
    }
}

}  // namespace dig
