#include "app/register_all.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // As the game does before it reads content; test-only classes register in their own fixtures.
    app::registerAll();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
