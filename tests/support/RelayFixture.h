#pragma once
// A test fixture whose connections go through a Relay (Relay.h).

#include "Relay.h"
#include "TestSupport.h"

#include <functional>

#include <QTest>
#include <gtest/gtest.h>

namespace kovra::test {

// Waits, with the window's events running, until the clerk is shown a text
// containing `part` (an answer a window tells by itself once the server
// answers); false after `ms`.
inline bool shownWithin(ScriptedPrompt& p, const QString& part, int ms)
{
    for (int waited = 0; waited < ms; waited += 50) {
        if (p.lastText().contains(part))
            return true;
        QTest::qWait(50);
    }
    return p.lastText().contains(part);
}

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
    // `save` run while the server is out of reach, the relay cutting its
    // commit as `cut` says: the clerk is told once that whether `document`
    // was saved is not known yet.
    void saveCutOff(Relay::AtCommit cut, const QString& document, const std::function<void()>& save)
    {
        relay->atNextCommit(cut);
        relay->refuseConnections(true);
        ScriptedPrompt& prompt = this->home->prompt();
        prompt.messages.clear();
        save();
        ASSERT_EQ(prompt.messages.size(), 1u) << prompt.texts().join(u'|').toStdString();
        EXPECT_TRUE(prompt.lastText().contains(QStringLiteral("whether %1 was saved is not known yet").arg(document)))
            << prompt.lastText().toStdString();
    }
    std::unique_ptr<Relay> relay;
};

}  // namespace kovra::test
