// One workstation saving new employees, for the test of workstations saving
// at once. Prints "<record number> <ledger code> <name>" after each save.
//
//   kovra_employee_worker sqlite|postgres DATA PGHOST PGPORT PGUSER PREFIX COMPANY NAMEPREFIX COUNT

#include "Database.h"
#include "Employee.h"
#include "Seams.h"

#include <QCoreApplication>
#include <cstdio>

using namespace kovra;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 10)
        return 2;
    ConnectionSettings s;
    s.backend = a[1] == u"postgres" ? Backend::PostgreSQL : Backend::SQLite;
    s.dataFolder = a[2];
    s.host = a[3];
    s.port = a[4].toInt();
    s.user = a[5];
    s.password.clear();
    s.dbPrefix = a[6];
    auto prompt = std::make_shared<ScriptedPrompt>();
    seams::setPrompt(prompt);
    try {
        Cn().open(s, a[7]);
        for (int i = 1; i <= a[9].toInt(); ++i) {
            Employee e;
            e.EmpName = a[8] + QString::number(i);
            e.EmpCrDr = QStringLiteral("C");
            e.EmpActive = QStringLiteral("A");
            e.EmpOpSal = Decimal(i);
            if (!e.SaveEmp_Mst(true)) {
                std::fprintf(stderr, "not saved: %s\n", qPrintable(prompt->texts().join(u"; ")));
                return 1;
            }
            std::printf("%d %s %s\n", e.EmpRefNo, qPrintable(e.EmpAccCode), qPrintable(e.EmpName));
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
