// Test programs run with an offscreen Qt application and never block on a window.
#include "CoreScreens.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral("1.0.25"));
    kovra::registerViewers();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
