#pragma once

#include "engine/base/Clock.h"
#include "engine/base/ContentMode.h"
#include "engine/base/Rand48.h"
#include "engine/base/Settle.h"
#include "engine/io/ErrorReport.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

// Every engine test starts from a clean director, a reset simulated clock, a fixed seed and no
// reports or notices of failures.
class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }

    static void ResetEngine()
    {
        eng::Director::Get().Reset();
        eng::Clock::Get().Reset();
        eng::GlobalRandom().Seed(1);
        eng::ContentMode::SetLenient(true);
        eng::ContentMode::SetInstant(false);
        eng::Settle::SetOn(false);
        eng::ErrorReport::Reset();
    }
};
