/*
 * Turns a widget event into a call on another object, using names kept in scene data. The static
 * functions pick the enabled bindings whose event matches, and call() then finds the target,
 * component and operation, builds at most one argument and invokes through the Registry. That
 * argument is either a value forced by the widget or the binding's own text. Names are looked up
 * at every firing, so no resolved pointer is kept in between.
 */
#include "platform/ui/event_binding.h"

#include <cstdlib>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace dig {

namespace {

// Walks from the component's own type up through its bases, so an operation of the derived type
// hides one of the same name further up.
const OpInfo* findOpIn(const TypeInfo* t, const std::string& name) {
    for (; t; t = t->base)
        if (const OpInfo* o = t->findOp(name)) return o;
    return nullptr;
}

// Reads the binding's argument text as the operation's argument kind.
bool argumentValue(const EventBinding& b, FieldKind kind, Value& out, std::string& why) {
    const std::string& a = b.argument;
    switch (kind) {
        case FieldKind::Bool:
            // Empty text reads as false here, while the number kinds below refuse it.
            if (a == "true" || a == "1")
                out = true;
            else if (a == "false" || a == "0" || a.empty())
                out = false;
            else {
                why = "expected true or false, got \"" + a + "\"";
                return false;
            }
            return true;
        case FieldKind::Int: {
            char* end = nullptr;
            long v = std::strtol(a.c_str(), &end, 10);
            // The whole text must be used up: "12x" stops at the x and is refused. Empty text
            // needs its own test, since there the end pointer already sits on the terminator and
            // would pass as 0.
            if (a.empty() || *end) {
                why = "expected a whole number, got \"" + a + "\"";
                return false;
            }
            out = static_cast<int>(v);
            return true;
        }
        case FieldKind::Float: {
            char* end = nullptr;
            float v = std::strtof(a.c_str(), &end);
            if (a.empty() || *end) {
                why = "expected a number, got \"" + a + "\"";
                return false;
            }
            out = v;
            return true;
        }
        case FieldKind::Object:
        case FieldKind::Component:
            out = b.argumentObject.get();
            return true;
        default:
            out = a;
            return true;
    }
}

}  // namespace

void EventBinding::call(const Value* forced) {
    auto fail = [&](const std::string& why) {
        Log::error(gameObject().path() + ": " + event + " binding " + component + "." + operation +
                   ": " + why);
    };
    GameObject* t = target.get();
    if (!t) return fail("no target object");
    Component* c = t->getComponent(component);
    if (!c) return fail(t->path() + " has no " + component);
    const OpInfo* op = findOpIn(c->type(), operation);
    if (!op) return fail(component + " has no operation " + operation);
    std::vector<Value> args;
    // An operation without arguments skips this block and a forced value is dropped, so one bound
    // to "hold" runs on both press and release.
    if (op->args.size() == 1) {
        Value v;
        if (forced) {
            v = *forced;
            if (op->args[0] == FieldKind::Bool && !v.is<bool>()) v = Value(!argument.empty());
        } else {
            std::string why;
            if (!argumentValue(*this, op->args[0], v, why)) return fail(why);
        }
        args.push_back(std::move(v));
    } else if (op->args.size() > 1) {
        return fail("operations with more than one argument cannot be bound");
    }
    std::string error;
    // The operation found above serves only to shape the argument; the invocation goes by name
    // again and reports its own failure through error.
    if (!Registry::invoke(*c, operation, args, &error)) fail(error);
}

void EventBinding::fire() {
    if (enabled()) call(nullptr);
}
void EventBinding::fireWithBool(bool b) {
    Value v(b);
    if (enabled()) call(&v);
}
void EventBinding::fireWithFloat(float f) {
    Value v(f);
    // Argument text wins over the widget's value: with "5" written in the binding the operation
    // gets 5 wherever the slider stands, and with no text it gets f.
    if (enabled()) call(argument.empty() ? &v : nullptr);
}

void EventBinding::fireAll(GameObject& on, const std::string& ev) {
    for (EventBinding* b : on.getComponents<EventBinding>())
        if (b->enabled() && b->event == ev) b->call(nullptr);
}
void EventBinding::fireAll(GameObject& on, const std::string& ev, bool v) {
    for (EventBinding* b : on.getComponents<EventBinding>())
        if (b->enabled() && b->event == ev) b->fireWithBool(v);
}
void EventBinding::fireAllFloat(GameObject& on, const std::string& ev, float f) {
    for (EventBinding* b : on.getComponents<EventBinding>())
        if (b->enabled() && b->event == ev) b->fireWithFloat(f);
}

void EventBinding::describe(TypeBuilder<EventBinding>& t) {
    t.field("event", &EventBinding::event)
        .field("target", &EventBinding::target)
        .field("component", &EventBinding::component)
        .field("operation", &EventBinding::operation)
        .field("argument", &EventBinding::argument)
        .field("argumentObject", &EventBinding::argumentObject)
        .op("Fire", &EventBinding::fire);
}

}  // namespace dig
