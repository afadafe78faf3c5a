/*
 * Hands GoogleTest its flags, registers all modules, then runs the tests.
 */
#include <gtest/gtest.h>

#include "platform/engine/modules.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    dig::registerAllModules();
    return RUN_ALL_TESTS();
}
