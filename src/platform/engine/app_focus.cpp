/*
 * Holds one focus flag and loss count for the whole process; lost() counts only a change into the
 * background, so repeated reports before gained() add one loss.
 */
#include "platform/engine/app_focus.h"

namespace dig {

namespace {
struct State {
    bool background = false;
    long losses = 0;
};
State& st() {
    static State s;
    return s;
}
}  // namespace

void AppFocus::lost() {
    if (st().background) return;
    st().background = true;
    ++st().losses;
}
void AppFocus::gained() {
    st().background = false;
}
bool AppFocus::inBackground() {
    return st().background;
}
long AppFocus::losses() {
    return st().losses;
}
void AppFocus::reset() {
    st() = State{};
}

}  // namespace dig
