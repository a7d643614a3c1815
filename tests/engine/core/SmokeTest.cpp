/*
 * Passes if an engine can be constructed and destroyed without running a frame.
 */
#include <gtest/gtest.h>
#include "engine/core/Engine.h"
TEST(Smoke, Builds) { engine::Engine e; SUCCEED(); }
