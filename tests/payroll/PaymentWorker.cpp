// One workstation saving new pay runs, salary payments and advance entries,
// for the test of workstations saving at once. Every line it writes names the
// workstation, and the save n has n lines. With "--kind salary" it pays every
// employee in one salary payment and then changes that payment, `count`
// times, printing "saved" after each; any failure ends it with code 3.
//
//   kovra_payment_worker --backend sqlite|postgres --data DIR [...] --company CODE [--kind salary] --tag TAG --count N

#include "Advance.h"
#include "Database.h"
#include "Payment.h"
#include "Salary.h"
#include "Seams.h"
#include "WorkerArgs.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

using namespace kovra;

namespace {

// A salary payment of every employee, saved new and then changed, `count` times.
int payEveryEmployee(int count)
{
    std::vector<SalaryLine> lines;
    QSqlQuery q = Cn().exec(QStringLiteral("SELECT Emp_Refno, Emp_Name FROM Emp_Mst ORDER BY Emp_Refno"));
    while (q.next()) {
        SalaryLine l;
        l.empCode = q.value(0).toInt();
        l.code = q.value(1).toString();
        l.totSal = Decimal(1000);
        lines.push_back(l);
    }
    // December's pay run: 1,000.00 payable to each, the net payable of each line.
    {
        WriteTransaction tx(Cn());
        Payment p;
        p.PtMonth = p.PsMonth = QStringLiteral("December");
        p.PtYear = p.PsYear = QStringLiteral("2024");
        const int run = p.SavePayTrn();
        for (SalaryLine& l : lines) {
            p.PsPRefNo = l.empCode;
            p.PsCode = l.code;
            p.PsEmpCode = l.empCode;
            p.PsBasic = Decimal(1000);
            p.SavePaySub();
            l.payRun = run;
        }
        tx.commit();
    }
    const QDate day(2024, 12, 31);
    for (int n = 1; n <= count; ++n) {
        try {
            for (SalaryLine& l : lines)
                l.paid = Decimal(900 + n);
            Salary s;
            const std::optional<int> saved = s.SavePayment(0, day, QStringLiteral("2024"), QStringLiteral("December"), lines);
            for (SalaryLine& l : lines)
                l.paid = Decimal(1100 + n);
            s.SavePayment(*saved, day, QStringLiteral("2024"), QStringLiteral("December"), lines,
                          OpenedDocument::read(Cn(), payroll::sheetDocument(Salary::Payment), *saved, QString::number(*saved)));
            test::tellSaved();
        } catch (const DbError& e) {
            return test::tellFailed(e);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QMap<QString, QString> arg = test::workerOptions(app.arguments());
    const QString tag = arg.value(QStringLiteral("tag"));
    const int count = arg.value(QStringLiteral("count")).toInt();
    seams::setPrompt(std::make_shared<ScriptedPrompt>());
    try {
        Cn().open(test::workerSettings(arg), arg.value(QStringLiteral("company")));
        if (arg.value(QStringLiteral("kind")) == u"salary")
            return payEveryEmployee(count);
        // The workstation's own employee, whose pay records and advances no other one writes.
        const int emp = 100 + tag.mid(2).toInt();
        for (int n = 1; n <= count; ++n) {
            const QDate day = QDate(2024, 12, 1).addDays(n);
            int run = 0;
            {
                // A pay run and its records, as one save.
                WriteTransaction tx(Cn());
                Payment p;
                p.PtMonth = p.PsMonth = QStringLiteral("December");
                p.PtYear = p.PsYear = QStringLiteral("2024");
                run = p.SavePayTrn();
                for (int i = 1; i <= n; ++i) {
                    p.PsPRefNo = i;
                    p.PsCode = tag;
                    p.PsEmpCode = emp;
                    p.PsBasic = Decimal(1000);
                    p.SavePaySub();
                }
                tx.commit();
            }
            const Decimal net = netPayable(run, emp, QStringLiteral("December"), QStringLiteral("2024")).net;
            std::vector<SalaryLine> paid(n);
            std::vector<AdvanceLine> advances(n);
            for (int i = 0; i < n; ++i) {
                paid[i].code = advances[i].code = tag;
                paid[i].empCode = advances[i].empCode = emp;
                paid[i].payRun = run;
                paid[i].totSal = net;
                paid[i].paid = advances[i].salAdv = Decimal(100);
            }
            Salary s;
            if (!s.SavePayment(0, day, QStringLiteral("2024"), QStringLiteral("December"), paid))
                return 1;
            Advance a;
            if (!a.SaveEntry(0, day, QStringLiteral("December"), QStringLiteral("2024"), advances))
                return 1;
            std::printf("saved %d\n", n);
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
