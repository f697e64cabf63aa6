#pragma once
// A company open as Cn() with the company list as CnCompany(), and the
// program-wide settings the setup, letterhead, printer and colour routines
// touch put back to a known state around each test.

#include "AdminTestFixture.h"
#include "ClrSetup.h"
#include "LoginState.h"
#include "RegSettings.h"

namespace kovra::test {

class SettingsTest : public CompanyAdminTest {
protected:
    void SetUp() override
    {
        CompanyAdminTest::SetUp();
        if (IsSkipped())
            return;
        clearLoginState();
        CnCompany().exec(QStringLiteral("INSERT INTO Company_Mst (Cm_Code, Cm_Name, Cm_Display) VALUES (?, 'TEST CO', 'Y')"),
                         {Cn().database()});
    }
    void TearDown() override
    {
        clearLoginState();
        CompanyAdminTest::TearDown();
    }
    static void clearLoginState()
    {
        loginState().reset();
        ClrBackGround = ClrHelp = ClrUser = ClrSetup();
    }
    static QString setting(const QString& key) { return RegSettings::value(key).toString(); }
    static bool hasSetting(const QString& key) { return RegSettings::value(key).isValid(); }
};

}  // namespace kovra::test
