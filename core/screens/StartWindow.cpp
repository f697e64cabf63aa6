#include "StartWindow.h"
#include "Database.h"
#include "FirstRun.h"
#include "FrmFirstRun.h"
#include "ScreenRegistry.h"
#include "Seams.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kovra {

namespace {

// Until the login window is registered: says which company is ready.
QWidget* connectedWindow()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("FrmConnected"));
    w->setWindowTitle(QStringLiteral("Kovra Accounting System"));
    auto* layout = new QVBoxLayout(w);
    auto* label = new QLabel(w);
    label->setObjectName(QStringLiteral("LblStatus"));
    const QString code = FirstRun::defaultCompanyCode();
    if (Cn().isOpen())
        label->setText(QStringLiteral("Company %1 is connected.").arg(code));
    else
        label->setText(QStringLiteral("The database server cannot be reached. Check the connection settings in %1.")
                           .arg(seams::paths().settingsFile()));
    layout->addWidget(label);
    w->resize(480, 120);
    return w;
}

}  // namespace

QWidget* createStartWindow()
{
    const ConnectionSettings s = ConnectionSettings::load();
    bool firstRun = false;
    try {
        firstRun = FirstRun::needed(s);
    } catch (const DbError& e) {
        // No server: the login window shows the problem. A server that
        // answered and refused (no right to connect to its own database, no
        // line for this computer in its pg_hba.conf, a refused login) is
        // named here in its own words: the login window, which looks for
        // the company list, would tell of that instead.
        if (e.text().contains(QLatin1String("FATAL")))
            seams::prompt().message(QStringLiteral("The database server refused the connection:\n")
                                        + FirstRun::failureText(s, e),
                                    {}, MsgIcon::Critical);
        firstRun = false;
    }
    if (firstRun)
        return FirstRun::createWindow();
    if (QWidget* login = ScreenRegistry::create(QStringLiteral("FrmLogin")))
        return login;
    return connectedWindow();
}

}  // namespace kovra
