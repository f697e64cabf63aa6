// One workstation storing records whose name or number must be unique, for
// the test of two workstations storing the same ones at once. It opens the
// company, prints "ready", waits for a line on its input (so two such
// workers start as nearly together as the test can make them), then saves
// the keys KEY with %1 as 0, 1, ... COUNT-1 in turn through the engine
// routine every window calls, printing "saved" or "refused" for each. Two
// workers saving the same keys in the same order keep in step: one that
// waited for the other's save starts its next one beside it.
//
//   kovra_key_worker --backend sqlite|postgres --data DIR [...] --company CODE --kind KIND --key KEY --count COUNT --tag TAG

#include "Acc.h"
#include "BankMst.h"
#include "CatMst.h"
#include "Employee.h"
#include "KitMst.h"
#include "KitPlan.h"
#include "MemberRegister.h"
#include "Seams.h"
#include "ServiceCalls.h"
#include "Site.h"
#include "VehicleMst.h"
#include "WorkerArgs.h"

#include <QCoreApplication>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <string>

using namespace kovra;

namespace {

// Each kind saves `key` as the value that must be unique, and `tag` (the
// worker's own) wherever the record needs another value.
const std::map<QString, std::function<bool(const QString& key, const QString& tag)>> kSaves{
    {"ledger",
     [](const QString& key, const QString&) {
         Acc a;
         a.AcH3Ident = QStringLiteral("419");
         a.AcName = a.AcLisName = key;
         a.AsCrDr = QStringLiteral("D");
         a.AsBranch = 1;
         int mode = Acc::Add;
         return a.SaveAcc(mode);
     }},
    {"employee",
     [](const QString& key, const QString&) {
         Employee e;
         e.EmpName = key;
         e.EmpCrDr = QStringLiteral("C");
         e.EmpActive = QStringLiteral("A");
         return e.SaveEmp_Mst(true);
     }},
    {"class",
     [](const QString& key, const QString&) {
         Acc a;
         a.AcClassName = key;
         return a.SaveAccClass(Acc::Add);
     }},
    {"category",
     [](const QString& key, const QString&) {
         CatMst c;
         c.CtName = key;
         return c.SaveCategory(true) == NameSave::Saved;
     }},
    {"site",
     [](const QString& key, const QString& tag) {
         Site s;
         s.StSiteNm = key;
         s.StAddress = tag;
         return s.SaveSite(true) == NameSave::Saved;
     }},
    {"bank code",
     [](const QString& key, const QString& tag) {
         BankMst b;
         b.BmName = tag + QStringLiteral(" BANK");
         b.BmUsCd = key;
         bool addNew = true;
         return b.SaveBank_Mst(addNew);
     }},
    {"bank name",
     [](const QString& key, const QString& tag) {
         BankMst b;
         b.BmName = key;
         b.BmUsCd = tag;
         bool addNew = true;
         return b.SaveBank_Mst(addNew);
     }},
    {"IFSC",
     [](const QString& key, const QString& tag) {
         BankMst b;
         b.BbBmCode = 1;
         b.BbName = tag;
         b.BbDispName = BankMst::displayName(QStringLiteral("SBI"), tag);
         b.BbIFSC = key;
         bool addNew = true;
         return b.SaveBank_Branch(addNew);
     }},
    {"vehicle number",
     [](const QString& key, const QString& tag) {
         VehicleMst v;
         v.VmRegNo = key;
         v.VmName = tag;
         return v.SaveVehicle_Mst(true);
     }},
    {"job card",
     [](const QString& key, const QString& tag) {
         office::ServiceCall k;
         k.Sc_No = key;
         k.Sc_Name = tag;
         k.Sc_Status = QStringLiteral("N");
         k.Sc_CallDate = k.Sc_SaleDate = k.Sc_FinshDate = QDate(2026, 6, 1);
         try {
             return office::SaveServiceCall(Cn(), k, true);
         } catch (const DbError& e) {
             if (e.text() == office::JobCardNoTakenText)
                 return false;
             throw;
         }
     }},
    {"member",
     [](const QString& key, const QString& tag) {
         MbrMst m;
         m.MbRegNo = key;
         m.MbName = tag;
         m.MbActive = QStringLiteral("A");
         return SaveMember(m, true, QStringLiteral("1"), QDate(2026, 6, 1)) == MemberSave::Saved;
     }},
    {"plan type",
     [](const QString& key, const QString&) {
         KitPlan t;
         t.KpName = key;
         t.KpPrhNo = 1;
         return t.SaveKitPlan_Type(true) == NameSave::Saved;
     }},
    {"plan",
     [](const QString& key, const QString&) {
         KitMst k;
         k.KmName = key;
         k.KmKpCode = 1;
         return k.SaveWithLines(true, {}) == NameSave::Saved;
     }},
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QMap<QString, QString> arg = test::workerOptions(app.arguments());
    const auto save = kSaves.find(arg.value(QStringLiteral("kind")));
    if (save == kSaves.end())
        return 2;
    seams::setPrompt(std::make_shared<ScriptedPrompt>());
    try {
        Cn().open(test::workerSettings(arg), arg.value(QStringLiteral("company")));
        std::printf("ready\n");
        std::fflush(stdout);
        std::string go;
        std::getline(std::cin, go);
        for (int i = 0; i < arg.value(QStringLiteral("count")).toInt(); ++i) {
            const bool saved = save->second(arg.value(QStringLiteral("key")).arg(i),
                                            arg.value(QStringLiteral("tag")) + QString::number(i));
            std::printf(saved ? "saved\n" : "refused\n");
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
