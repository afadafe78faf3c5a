// Actions a widget runs on an event: listeners added in code (a facade's rate link) and
// bindings set in scene data (EventBinding components on the widget's object).
#pragma once

#include <functional>
#include <vector>

namespace dig {

template <class... A>
class UiEvent {
  public:
    using Listener = std::function<void(A...)>;
    void addListener(Listener l) { listeners_.push_back(std::move(l)); }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void invoke(A... args) const {
        auto copy = listeners_;  // a listener may add another
        for (auto& l : copy)
            l(args...);
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace dig
