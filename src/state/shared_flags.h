// Declaring the game's shared flags: plain static variables that several scripts read and
// write, that scenarios reach by name ("set static GameSetup.isCrashed true") and that every
// test and scenario file starts from at their default. One builder call per flag does all of
// it, so a flag's name and default are written once:
//
//   SharedFlags("GameSetup").add("isLevelFinish", &GameSetupState::isLevelFinish, false);
//
// `add` puts the default in at once (the variable's value before registration means
// nothing), names the variable "GameSetup.isLevelFinish" for scenarios, and has every reset
// (ResetRegistry::resetAll) put the default back. Declaring the same owner and name twice is
// a programming error and throws, so two defaults can never compete.
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/engine/reflection.h"
#include "platform/engine/reset_registry.h"

namespace dig {

class SharedFlags {
  public:
    explicit SharedFlags(std::string owner) : owner_(std::move(owner)) {}

    template <class F>
    SharedFlags& add(const std::string& name, F* var, std::type_identity_t<F> start) {
        if (Registry::findStatic(owner_, name))
            throw std::logic_error("shared flag " + owner_ + "." + name + " declared twice");
        *var = start;
        Registry::staticField(owner_, name, var);
        ResetRegistry::add(owner_ + "." + name, [var, start] { *var = start; });
        return *this;
    }

  private:
    std::string owner_;
};

}  // namespace dig
