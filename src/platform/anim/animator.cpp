/*
 * Picks one clip from a list of boolean parameters and plays it through player_. parameters,
 * values_ and stateClips are matched by index, and values_ is resized to fit when the component is
 * enabled or a parameter is set. Both of those then run choose, which compares the wanted clip
 * with current_ and starts, fades or stops. The animation subsystem moves time through advance.
 */
#include "platform/anim/animator.h"

#include "platform/anim/internal/anim_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace dig {

const std::vector<Animator*>& Animator::all() {
    return LiveList<Animator>::items();
}

void Animator::awake() {
    LiveList<Animator>::add(this);
}
void Animator::onDestroy() {
    LiveList<Animator>::remove(this);
}

void Animator::onEnable() {
    // Resizing keeps the values already set and starts new parameters at false.
    values_.resize(parameters.size(), false);
    choose();
}

void Animator::SetBool(const std::string& name, bool value) {
    values_.resize(parameters.size(), false);
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i] == name) {
            values_[i] = value;
            // While disabled or inactive the value is only stored; onEnable chooses by it later.
            if (isActiveAndEnabled()) choose();
            return;
        }
    Log::error(gameObject().path() + ": the animator has no parameter " + name);
}

bool Animator::GetBool(const std::string& name) const {
    for (size_t i = 0; i < parameters.size() && i < values_.size(); ++i)
        if (parameters[i] == name) return values_[i];
    return false;
}

std::string Animator::currentState() const {
    return current_;
}
bool Animator::isPlaying() const {
    return isActiveAndEnabled() && player_.isPlaying();
}

// The first true parameter with a clip wins, so the order of parameters is their priority. With
// the first two both true, clip 0 plays; if clip 0 is empty, clip 1 does. With no match, the
// default clip is used.
void Animator::choose() {
    AnimationClip want = defaultClip;
    for (size_t i = 0; i < parameters.size() && i < values_.size(); ++i)
        if (values_[i] && i < stateClips.size() && !stateClips[i].empty()) {
            want = stateClips[i];
            break;
        }
    std::string name = want.empty() ? "" : want.name();
    // Setting a parameter again doesn't restart the clip that is already playing, but one that has
    // stopped is started anew.
    if (name == current_ && (name.empty() || player_.isPlaying(name))) return;
    // Read before current_ changes: with no earlier state there is no pose to fade from, so the
    // clip starts at once.
    bool first = current_.empty() && !player_.isPlaying();
    current_ = name;
    if (name.empty()) {
        player_.stop();
        return;
    }
    AnimationState* s = player_.add(want, name);
    // Animator states loop, except a clip made to hold its end (ClampForever): a one-way move
    // such as a worker running off stays where it ended.
    const bool holds = want.data() && want.data()->wrapMode == WrapMode::ClampForever;
    s->wrapMode = holds ? WrapMode::ClampForever : WrapMode::Loop;
    if (first || fadeLength <= 0)
        player_.play(name);
    else
        player_.crossFade(name, fadeLength);
}

void Animator::advance(float dt) {
    if (!isActiveAndEnabled()) return;
    // The component's speed scales time for all its clips; 0 holds the pose.
    player_.advance(gameObject(), dt * speed);
}

void Animator::describe(TypeBuilder<Animator>& t) {
    t.property<bool>(
         "enabled", [](Animator& a) { return a.enabled(); },
         [](Animator& a, const bool& on) { a.setEnabled(on); })
        .field("defaultClip", &Animator::defaultClip)
        .field("parameters", &Animator::parameters)
        .field("stateClips", &Animator::stateClips)
        .field("fadeLength", &Animator::fadeLength)
        .field("speed", &Animator::speed)
        .property<bool>("isPlaying", [](Animator& a) { return a.isPlaying(); })
        .property<std::string>("currentState", [](Animator& a) { return a.currentState(); })
        .op("SetBool", &Animator::SetBool);
}

}  // namespace dig
