/*
 * Connects the canvas widgets and the GUI to the engine. One call adds the subsystems to the
 * world, registers the component types under their names and adds two resets that run by name. The
 * world receives plain pointers, so the subsystems are static objects that outlive the call.
 */
#include "platform/engine/reflection.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/click_counter.h"
#include "platform/ui/event_binding.h"
#include "platform/ui/fill_backdrop.h"
#include "platform/ui/gui.h"
#include "platform/ui/image.h"
#include "platform/ui/link_opener.h"
#include "platform/ui/module.h"
#include "platform/ui/notice_line.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_router.h"

namespace dig {

namespace {
// Starts each GUI pass with an empty draw list: last in afterLateUpdate (src/modules.cpp
// declares it so), which comes right before the components' onGUI.
class GuiPassSubsystem : public Subsystem {
  public:
    const char* subsystemName() const override { return "gui"; }
    void afterLateUpdate() override { GUI::beginPass(); }
    // A reset can come between two passes, so the list is emptied here as well and nothing from
    // the old world is carried over.
    void resetWorld() override { GUI::beginPass(); }
};
}  // namespace

void registerUiModule() {
    World::get().addSubsystem(&UiRouter::get());
    static GuiPassSubsystem gui;
    World::get().addSubsystem(&gui);
    static NoticeLine notices;
    World::get().addSubsystem(&notices);
    // The registry is given the string, not the C++ name: a class can be renamed freely, but a
    // changed string breaks lookups by the old one.
    Registry::registerComponent<RectTransform>("RectTransform");
    Registry::registerComponent<Canvas>("Canvas");
    Registry::registerComponent<Image>("Image");
    Registry::registerComponent<FillBackdrop>("FillBackdrop");
    Registry::registerComponent<Text>("Text");
    Registry::registerComponent<Text3D>("Text3D");
    Registry::registerComponent<Button>("Button");
    Registry::registerComponent<Slider>("Slider");
    Registry::registerComponent<EventBinding>("EventBinding");
    Registry::registerComponent<SpriteRenderer>("SpriteRenderer");
    Registry::registerComponent<ClickCounter>("ClickCounter");
    // LinkOpener is not one of the subsystems added above, so its reset has to be registered
    // separately.
    ResetRegistry::add("LinkOpener", [] { LinkOpener::reset(); });
    ResetRegistry::add("GUI", [] { GUI::beginPass(); });
}

}  // namespace dig
