// Presses on-screen buttons the way a player's finger does, for tests that play a level
// through its controls: a hold is pointer down, frames of 0.02 s, pointer up.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/world.h"
#include "platform/ui/button.h"

namespace dig::test {

class ButtonPresses {
  protected:
    Button& button(const std::string& path) {
        GameObject* o = GameObject::find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<Button>();
    }
    void hold(const std::string& path, float seconds) {
        ASSERT_NE(GameObject::find(path), nullptr) << path;
        Button& b = button(path);
        b.pointerDown(0, {});
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i)
            World::get().frame(0.02f);
        b.pointerUp(0, {}, true);
    }
    void click(const std::string& path) { EXPECT_TRUE(button(path).click()) << path; }
    bool shown(const std::string& path) {
        GameObject* o = GameObject::find(path);
        return o && o->activeInHierarchy();
    }
};

}  // namespace dig::test
