// Live lists of the components the animation subsystem steps (module-internal).
#pragma once

#include <algorithm>
#include <vector>

namespace dig {

template <class T>
class LiveList {
  public:
    static std::vector<T*>& items() {
        static std::vector<T*> v;
        return v;
    }
    static void add(T* t) {
        auto& v = items();
        if (std::find(v.begin(), v.end(), t) == v.end()) v.push_back(t);
    }
    static void remove(T* t) {
        auto& v = items();
        v.erase(std::remove(v.begin(), v.end(), t), v.end());
    }
};

}  // namespace dig
