#pragma once
// A test fixture whose connections go through a Relay (Relay.h).

#include "Relay.h"

#include <gtest/gtest.h>

namespace kovra::test {

// A screen fixture whose connections to the test run's server go through a
// relay (PostgreSQL runs only).
template <typename Fixture>
class ThroughRelay : public Fixture {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("KOVRA_TEST_BACKEND").toLower() != u"postgres")
            GTEST_SKIP() << "only a server connection has a line to cut";
        relay = std::make_unique<Relay>(qEnvironmentVariableIntValue("KOVRA_PG_PORT"));
        relay->pointEnvironmentHere();
        Fixture::SetUp();
    }
    void TearDown() override
    {
        Fixture::TearDown();
        relay.reset();
    }
    std::unique_ptr<Relay> relay;
};

}  // namespace kovra::test
