// One action of a widget, wired in scene data: on `event` of the Button or Slider on the same
// object, call `operation` of `component` on `target` with `argument`.
//
//   {"type": "EventBinding", "event": "hold", "target": "Player",
//    "component": "VehicleStandardInput", "operation": "CarForward"}
//
// Events: "click" (press and release on the widget), "press", "release", "hold" (press calls
// the operation with true, release with false), and on sliders "dragBegin", "dragEnd",
// "valueChanged" (an operation with one number argument and no `argument` gets the value).
// `argument` is text read as the operation's argument type (true/false, a number, a text);
// an object argument is `argumentObject`. A disabled binding does nothing.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace dig {

class EventBinding : public Component {
  public:
    std::string event = "click";
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    std::string argument;
    Ref<GameObject> argumentObject;

    // Runs the operation; a binding that cannot run writes one error line.
    void fire();
    void fireWithBool(bool b);
    void fireWithFloat(float f);

    // Fires every enabled binding for `event` on the object, in component order.
    static void fireAll(GameObject& on, const std::string& event);
    static void fireAll(GameObject& on, const std::string& event, bool b);
    static void fireAllFloat(GameObject& on, const std::string& event, float f);

    static void describe(TypeBuilder<EventBinding>& t);

  private:
    void call(const Value* forced);
};

}  // namespace dig
