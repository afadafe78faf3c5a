/*
 * Keeps one reset function per owner name and runs them in name order; registering an owner again
 * replaces its earlier function.
 */
#include "platform/engine/reset_registry.h"

#include <map>

namespace dig {
namespace {
std::map<std::string, std::function<void()>>& resets() {
    static std::map<std::string, std::function<void()>> r;
    return r;
}
}  // namespace

void ResetRegistry::add(const std::string& owner, std::function<void()> reset) {
    resets()[owner] = std::move(reset);
}

void ResetRegistry::resetAll() {
    for (auto& [owner, fn] : resets())
        fn();
}

}  // namespace dig
