// Objects the tests build by hand instead of loading a scene: box colliders (solid, tagged or
// trigger volumes), balls, the ground, marked volumes, the tool an arm carries, a floating
// machine, a progress bar; and components that record what the physics tells an object.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/physics/collider.h"

namespace dig {
class Image;
}

namespace dig::test {

// A solid box collider of `size` centred at `pos`, fixed scenery until it gets a body.
GameObject* box(const std::string& name, Vec3 pos, Vec3 size);

// A solid box with a tag: the missions tell the ground, hazards and load spaces by tag.
GameObject* solidBox(const std::string& name, const std::string& tag, Vec3 pos, Vec3 size);

// A trigger volume: a box whose insides the physics reports and nothing bumps into.
GameObject* triggerVolume(const std::string& name, Vec3 pos, Vec3 size = {2, 2, 2});

// A trigger volume with a marker renderer, as the level content has them.
GameObject* markedVolume(const std::string& name, Vec3 pos, Vec3 size = {4, 4, 4});

// A ball with a falling body.
GameObject* ball(const std::string& name, Vec3 pos, float radius = 0.5f);

// "Ground": a slab one metre thick whose top is at y = 0, `width` metres square.
GameObject* ground(float width = 100, const std::string& tag = "Untagged");

// The tool: a kinematic body with a box, as the arm's tool joint carries it.
GameObject* toolObject(const std::string& name, Vec3 at);

// A floating machine: a "Player" box with a body without gravity, so it stays where a test
// puts it, and the pause switch.
GameObject* machine(const std::string& name, Vec3 pos);

// An empty progress bar.
Image* progressBar(const std::string& name = "PickUpBar");

// An inactive object, for the panels and effects a script shows or hides.
GameObject* hidden(const std::string& name);

// Writes down the physics messages its object gets.
struct Recorder : Component {
    std::vector<std::string> log;  // "enter Other", "stay Other", "exit Other", "hit Other"
    std::vector<Collision> hits;
    int stays = 0;
    float fill = 0;  // the way a mission script fills its bar while inside a volume
    int fullAtStay = -1;
    void onTriggerEnter(Collider& o) override;
    void onTriggerStay(Collider& o) override;
    void onTriggerExit(Collider& o) override;
    void onCollisionEnter(const Collision& c) override;
    int count(const std::string& line) const;
};

// Counts the physics steps a named volume is touched in, from the machine's side.
struct StayCounter : Component {
    std::string volume;
    int stays = 0;
    void onTriggerStay(Collider& c) override {
        if (c.gameObject().name == volume) ++stays;
    }
};

}  // namespace dig::test
