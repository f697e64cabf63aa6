#pragma once
// The register windows opened by name over a company of the 2025-26
// financial year, with their report files in the reports folder.

#include "FrmViewGraph.h"
#include "FrmViewReport.h"
#include "InventoryFixture.h"
#include "InventoryModule.h"
#include "PrintFile.h"
#include "ScreenDriver.h"
#include "ScreenRegistry.h"
#include "Seams.h"

#include <QApplication>
#include <QFile>

namespace kovra::test {

class RegisterWindowTest : public LetterheadTest {
protected:
    void SetUp() override
    {
        LetterheadTest::SetUp();
        if (IsSkipped())
            return;
        inventory::registerScreens();
        FinYearFrom = QDate(2025, 4, 1);
        FinYearTo = QDate(2026, 3, 31);
    }
    void TearDown() override
    {
        screen.reset();
        form.reset();
        if (FrmViewReport* viewer = FrmViewReport::current())
            delete viewer;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<FrmViewGraph*>(w))
                delete w;
        FinYearFrom = FinYearTo = QDate();
        LetterheadTest::TearDown();
    }
    ScreenDriver& open(const char* name)
    {
        form.reset(ScreenRegistry::create(QString::fromLatin1(name)));
        EXPECT_TRUE(form) << name;
        form->show();
        QApplication::setActiveWindow(form.get());
        screen = std::make_unique<ScreenDriver>(form.get());
        return *screen;
    }
    static QString reportPath(const char* name)
    {
        return seams::paths().filePath(seams::paths().reportsFolder(), QString::fromLatin1(name));
    }
    static QStringList reportLines(const char* name) { return readPrintLines(reportPath(name)); }
    static QString reportText(const char* name) { return reportLines(name).join(u'\n'); }
    // The report file and its viewer gone, so that a run shows whether it wrote one.
    static void forget(const char* name)
    {
        QFile::remove(reportPath(name));
        if (FrmViewReport* viewer = FrmViewReport::current())
            delete viewer;
    }

    std::unique_ptr<QWidget> form;
    std::unique_ptr<ScreenDriver> screen;
};

}  // namespace kovra::test
