// Every class with shared static fields registers how to put them back to their
// program-start values, so that tests and scenarios start from a fresh process state.
#pragma once

#include <functional>
#include <string>

namespace dig {

class ResetRegistry {
  public:
    static void add(const std::string& owner, std::function<void()> reset);
    static void resetAll();
};

}  // namespace dig
