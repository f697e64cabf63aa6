/*
 * Builds a benchmark company from scratch: a chart of about two thousand ledgers with parties,
 * employees, sites and items, then a year of postings drawn from sales bills, purchase bills with
 * damage entries, cash and bank vouchers and journals, then a year of attendance sheets.
 * generateCompany runs the three steps in that order because each needs the one before:
 * generatePostings draws ledgers by role from what generateChart put on file and item codes from
 * its items, and generateAttendance reads the employees it created. In generatePostings, each
 * document is planned into a shared batch of postings plus per-kind document lists, and a flush
 * writes all of them in one transaction. All randomness comes from seeded std::mt19937_64 streams,
 * so one seed gives the same company each time.
 */
#include "DataGenerator.h"

#include "AccTran.h"
#include "BillFigures.h"
#include "BillRecord.h"
#include "BulkInsert.h"
#include "DataAccess.h"
#include "Decimal.h"
#include "FigureCap.h"
#include "FirstRun.h"
#include "LoginState.h"
#include "Purchase.h"
#include "PurchaseBill.h"
#include "Sales.h"
#include "Schema.h"
#include "VoucherRecord.h"

#include <QSqlQuery>
#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

namespace kovra::bench {

namespace {

// What a ledger is drawn for when a posting needs a counterpart. Each head in kChart carries one
// role, and Chart::any picks among the ledgers of a role.
enum class Role { Debtor, Creditor, Bank, Employee, Expense, DirectExpense, Income, Sales, Purchase, Asset, Liability, Capital };

// One row of the chart plan: a three-character head that starts each ledger code, how many ledgers
// to add under it, the side ("D" or "C") stored as ac_crdr and deciding which opening column gets
// the balance, and the role.
struct HeadPlan {
    const char* head;
    int count;
    const char* side;
    Role role;
};

// About 2,000 ledgers of a small trading firm, with its many parties.
const HeadPlan kChart[] = {
    {"132", 940, "D", Role::Debtor},        {"263", 380, "C", Role::Creditor},     {"138", 6, "D", Role::Bank},
    {"471", 140, "C", Role::Employee},      {"311", 4, "C", Role::Sales},           {"511", 4, "D", Role::Purchase},
    {"411", 12, "D", Role::Expense},        {"412", 12, "D", Role::Expense},        {"413", 12, "D", Role::Expense},
    {"414", 12, "D", Role::Expense},        {"415", 12, "D", Role::Expense},        {"416", 12, "D", Role::Expense},
    {"417", 12, "D", Role::Expense},        {"418", 12, "D", Role::Expense},        {"419", 12, "D", Role::Expense},
    {"421", 8, "D", Role::Expense},         {"422", 8, "D", Role::Expense},         {"423", 8, "D", Role::Expense},
    {"424", 8, "D", Role::Expense},         {"425", 8, "D", Role::Expense},         {"431", 6, "D", Role::Expense},
    {"432", 6, "D", Role::Expense},         {"470", 4, "D", Role::Expense},         {"521", 10, "D", Role::DirectExpense},
    {"522", 10, "D", Role::DirectExpense},  {"523", 10, "D", Role::DirectExpense},  {"524", 10, "D", Role::DirectExpense},
    {"340", 12, "C", Role::Income},         {"320", 8, "C", Role::Income},          {"111", 10, "D", Role::Asset},
    {"112", 10, "D", Role::Asset},          {"113", 10, "D", Role::Asset},          {"114", 10, "D", Role::Asset},
    {"115", 10, "D", Role::Asset},          {"116", 10, "D", Role::Asset},          {"133", 40, "D", Role::Asset},
    {"134", 20, "D", Role::Asset},          {"135", 10, "D", Role::Asset},          {"136", 20, "D", Role::Asset},
    {"139", 10, "D", Role::Asset},          {"231", 4, "C", Role::Liability},       {"232", 2, "C", Role::Liability},
    {"233", 4, "C", Role::Liability},       {"261", 40, "C", Role::Liability},      {"262", 20, "C", Role::Liability},
    {"264", 30, "C", Role::Liability},      {"265", 10, "C", Role::Liability},      {"269", 10, "C", Role::Liability},
    {"211", 4, "C", Role::Capital},         {"212", 4, "C", Role::Capital},         {"213", 4, "D", Role::Capital},
};

// Name parts for parties and employees, drawn with pick.
const char* const kFirst[] = {"RAVI", "LAKSHMI", "ARUN", "MEENA", "SURESH", "FATIMA", "JOSEPH", "ANIL", "PRIYA",
                              "GOPAL", "SHANTI", "RAHUL", "DEEPA", "VINOD", "ASHA", "KUMAR", "NAZEER", "GEETHA"};
const char* const kSuffix[] = {"TRADERS", "AGENCIES", "STORES", "ENTERPRISES", "& SONS", "HARDWARES", "TEXTILES",
                               "DISTRIBUTORS", "STEELS", "ELECTRICALS"};
const char* const kCity[] = {"KOCHI", "THRISSUR", "KOZHIKODE", "KANNUR", "KOLLAM", "PALAKKAD", "ALAPPUZHA", "KOTTAYAM"};

template <size_t N>
const char* pick(std::mt19937_64& rng, const char* const (&list)[N])
{
    // The index is taken modulo the list's length, so a list of any size works.
    return list[rng() % N];
}

// Rupees from lo to hi, now and then with paise.
Decimal money(std::mt19937_64& rng, qint64 lo, qint64 hi)
{
    // Whole rupees drawn from lo to hi inclusive: for money(rng, 10, 12), rng() % 3 gives 0, 1 or
    // 2, so 10, 11 or 12.
    const qint64 rupees = lo + qint64(rng() % quint64(hi - lo + 1));
    // Seven draws in ten have no paise; the rest get 0 to 99 paise.
    const qint64 paise = rng() % 10 < 7 ? 0 : qint64(rng() % 100);
    return Decimal::fromRaw(rupees * Decimal::One + paise * 100);
}

// The ledger codes on file grouped by role. A role's vector only comes into being through
// push_back, so any role present has at least one code; at() throws std::out_of_range for a role
// with none, so generatePostings needs generateChart to have run first.
struct Chart {
    std::map<Role, std::vector<QString>> byRole;
    const QString& any(std::mt19937_64& rng, Role r) const
    {
        const auto& v = byRole.at(r);
        return v[rng() % v.size()];
    }
};

// Sorts each ledger on file into a role by the first three characters of its code; codes under a
// head not in kChart are left out. The ORDER BY keeps the vectors in a fixed order, so the same
// seed draws the same ledgers.
Chart loadChart(Connection& c)
{
    Chart chart;
    std::map<QString, Role> roleOfHead;
    for (const HeadPlan& p : kChart)
        roleOfHead.emplace(QString::fromLatin1(p.head), p.role);
    QSqlQuery q = c.exec(QStringLiteral("SELECT Ac_Code FROM Ac_Mst ORDER BY Ac_Code"));
    while (q.next()) {
        const QString code = q.value(0).toString();
        auto it = roleOfHead.find(code.left(3));
        if (it != roleOfHead.end())
            chart.byRole[it->second].push_back(code);
    }
    return chart;
}

// An item's name as the item master stores it: item 7 gives "ITEM 0007", the same form
// generateChart writes.
QString itemName(int item) { return QStringLiteral("ITEM %1").arg(item, 4, 10, QLatin1Char('0')); }

// A bill's lines worth about `value` in all, each line's value and tax
// worked out from its rate and quantity as the bill's save works them out
// (the rate cut to paise, the value rate x quantity cut to paise); `line`
// gives a line's item and quantity.
template <class ItemAndQty>
std::vector<BillLineValues> billLines(BillKind kind, Decimal value, int count, Decimal taxPer, ItemAndQty line)
{
    std::vector<BillLineValues> lines;
    for (int l = 1; l <= count; ++l) {
        BillLineValues v;
        // line is called with the 1-based line number and returns the item code and the quantity.
        const std::pair<int, Decimal> itemAndQty = line(l);
        v.slNo = l;
        v.itCd = itemAndQty.first;
        v.name = itemName(v.itCd);
        v.qty = itemAndQty.second;
        v.taxPer = taxPer;
        // Each line takes an equal share of the value, divided by its quantity and cut to paise.
        // For value 900 over 3 lines at quantity 4, the share is 300 and the rate 75.00. The rate
        // never falls below Decimal::fromRaw(100), so a small share over a large quantity still
        // has a nonzero rate.
        v.rate = std::max(Decimal::fromRaw(value.raw() / count).divide(v.qty).cut(2), Decimal::fromRaw(100));
        // Gross and tax come from reckonLine on the rate, quantity, tax rate and the line's
        // discount amount, so they match what the bill's save would work out.
        const sales::LineAmounts a = reckonLine(kind, v.rate, v.qty, v.taxPer, v.disAmt);
        v.gross = a.gross;
        v.tax = a.tax;
        lines.push_back(v);
    }
    return lines;
}

// A sales bill behind an "SLS" document: three item lines, and the bill's
// figures worked out from them as the sales save works them out.
struct SalesDoc {
    // The bill's number, which is also the Trn_TrnNo of its posting and the Trn_BillNo text.
    int refNo;
    QDate date;
    QString client;  // empty for a cash sale
    std::vector<BillLineValues> lines;
    BillFigures figures;
};
// Each sales bill gets three item lines.
constexpr int LinesPerSalesBill = 3;
// The purchase bills' lines, and one damage entry for every so many purchases.
constexpr int LinesPerPurchaseBill = 3;
// A purchase whose number is a multiple of this also writes one damage entry (see the check in
// flush).
constexpr int PurchasesPerDamageEntry = 10;
// Item i gets category 1 + (i - 1) % 5, so the items cycle through these five in turn.
const char* const ItemCategories[] = {"GROCERY", "PULSES", "OILS", "SPICES", "BEVERAGES"};

// A purchase bill behind a "PRH" document: its supplier, the ledger its
// goods are booked to (empty: purchases), its down payment and its lines.
struct PurchaseDoc {
    // The purchase's document number; the bill number is "P" followed by it (purchaseBillNo).
    int refNo;
    QDate date;
    // purchasedFor is empty unless the goods go to a drawn purchase ledger; empty means the fixed
    // purchase ledger.
    QString supplier, purchasedFor;
    Decimal downPayment;
    std::vector<BillLineValues> lines;
    BillFigures figures;
};
// A purchase bill's number as its document carries it.
QString purchaseBillNo(int refNo) { return QStringLiteral("P%1").arg(refNo); }

// One Trn_Mst row with its Trn_Sub narration, held in the batch until flush. It has no reference
// number yet: flush numbers postings in batch order. letter goes to Trn_Type, trnType to
// Trn_TrnType; site is 0 for bill postings and VoucherSite for the others.
struct Posting {
    QDate date;
    QString dCode, cCode;
    Decimal amount;
    QString billNo, vchNo;
    const char* letter;
    int trnNo;
    const char* trnType;
    QString chqNo;
    QString narration, narration2;
    int site;
};

// A cash or bank voucher's row: the voucher screens keep one row a voucher
// beside its single posting, at site 1.
struct VoucherDoc {
    // Picks the bank voucher table instead of the cash one.
    bool bank;
    int refNo;
    QDate date;
    QString dCode, cCode;
    // The codes and amount are copied from the voucher's single posting once it has been added to
    // the batch.
    Decimal amount;
};

// A journal as the journal screen stores it: the header names the lone
// account (its grid row 1), the lines are the lone account's own row with the
// total and one row a ledger against it, each of those posted.
struct JournalDoc {
    int refNo;
    QDate date;
    // The account alone on its side of the journal; loneDebited puts it on the debit side and the
    // other ledgers on the credit side.
    QString lone;
    bool loneDebited;
    QString narration;
    // Each other ledger appears once with its summed amount; the header total is the sum of these.
    std::vector<std::pair<QString, Decimal>> lines;
};

// The sites the voucher and journal screens save at.
constexpr int VoucherSite = 1;

}  // namespace

// Adds each head's ledgers after the largest serial already on file under that head, so running it
// on an existing company adds new codes instead of colliding. Sites are only added when missing,
// and items only when none are on file. Returns the count of all ledgers, old and new.
int generateChart(Connection& c, quint64 seed, int itemCount)
{
    std::mt19937_64 rng(seed);
    std::map<QString, int> lastSerial;
    {
        // Largest serial on file per head: code "13200012" gives head "132" and serial 12. Codes
        // are trimmed first so trailing spaces do not reach the serial.
        QSqlQuery q = c.exec(QStringLiteral("SELECT Ac_Code FROM Ac_Mst"));
        while (q.next()) {
            const QString code = q.value(0).toString().trimmed();
            int& s = lastSerial[code.left(3)];
            s = std::max(s, code.mid(3).toInt());
        }
    }
    std::map<QString, QString> headName;
    {
        // Head names used to name the ledgers that are neither parties nor employees.
        QSqlQuery q = c.exec(QStringLiteral("SELECT Hd_Ident, Hd_Name FROM Hd_Levels"));
        while (q.next())
            headName[q.value(0).toString().trimmed()] = q.value(1).toString().trimmed();
    }

    // The sites and every ledger row go in one transaction, committed only after all four
    // inserters are flushed.
    WriteTransaction tx(c);
    // The sites the postings and the employees name, on file as the site
    // windows keep them.
    for (int site = 1; site <= 5; ++site) {
        const QString name = QStringLiteral("SITE %1").arg(site);
        // Each of sites 1 to 5 is inserted only when missing, in both the site table and the
        // employee-site table, so reruns add no duplicates.
        if (!c.scalar(QStringLiteral("SELECT 1 FROM Site_Mst WHERE St_Refno = ?"), {site}).isValid())
            c.exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (?, ?)"), {site, name});
        if (!c.scalar(QStringLiteral("SELECT 1 FROM Emp_Site WHERE Et_Code = ?"), {site}).isValid())
            c.exec(QStringLiteral("INSERT INTO Emp_Site (Et_Code, Et_Name) VALUES (?, ?)"), {site, name});
    }
    // The column order here has to match the value lists passed to acMst.add below; the same holds
    // for each BulkInsert that follows.
    BulkInsert acMst(c, QStringLiteral("Ac_Mst"),
                     {QStringLiteral("Ac_Code"), QStringLiteral("Ac_Name"), QStringLiteral("Ac_lisName"),
                      QStringLiteral("Ac_Class"), QStringLiteral("ac_crdr"), QStringLiteral("Ac_FS")},
                     200);
    BulkInsert acSub(c, QStringLiteral("Ac_Sub"),
                     {QStringLiteral("As_Code"), QStringLiteral("As_OpBalDr"), QStringLiteral("As_OpBalCr"),
                      QStringLiteral("AS_CrDr"), QStringLiteral("As_Branch")},
                     200);
    BulkInsert client(c, QStringLiteral("Client_Mst"),
                      {QStringLiteral("Cl_AcCode"), QStringLiteral("Cl_Name"), QStringLiteral("Cl_Add1"),
                       QStringLiteral("Cl_Add2"), QStringLiteral("Cl_Bank"), QStringLiteral("Cl_City"),
                       QStringLiteral("Cl_Cstno"), QStringLiteral("Cl_District"), QStringLiteral("Cl_EMail"),
                       QStringLiteral("Cl_IFSC"), QStringLiteral("Cl_Mobile"), QStringLiteral("Cl_Phone"),
                       QStringLiteral("Cl_PinNo"), QStringLiteral("Cl_State"), QStringLiteral("Cl_Tinno"),
                       QStringLiteral("Cl_Type")},
                      100);
    BulkInsert emp(c, QStringLiteral("Emp_Mst"),
                   {QStringLiteral("Emp_Refno"), QStringLiteral("Emp_AccCode"), QStringLiteral("Emp_Name"),
                    QStringLiteral("Emp_SalType"), QStringLiteral("Emp_Active"), QStringLiteral("Emp_Basic"),
                    QStringLiteral("Emp_SitCode"), QStringLiteral("Emp_CrDr")},
                   200);
    // Employee reference numbers go on after the largest on file; COALESCE gives 0 on an empty
    // table, so the first employee gets 1.
    int empRef = c.scalar(QStringLiteral("SELECT COALESCE(MAX(Emp_Refno), 0) FROM Emp_Mst")).toInt();
    const QString empty = QString::fromLatin1("", 0);
    for (const HeadPlan& p : kChart) {
        const QString head = QString::fromLatin1(p.head);
        for (int i = 0; i < p.count; ++i) {
            // The head's next serial. If head "132" last had 12, this gives 13, and the code
            // becomes "13200013", with the serial padded to five digits.
            const int serial = ++lastSerial[head];
            const QString code = head + QStringLiteral("%1").arg(serial, 5, 10, QLatin1Char('0'));
            // Debtors and creditors are parties: they get party-style names and a Client_Mst row.
            const bool party = p.role == Role::Debtor || p.role == Role::Creditor;
            QString name;
            // Parties are named like "RAVI TRADERS 0013" and employees like "RAVI K 0013". Other
            // ledgers take the head's name and a two-digit serial, or "LEDGER " and the head when
            // the head has no name on file.
            if (party || p.role == Role::Employee)
                name = QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(pick(rng, kFirst)),
                                                      party ? QString::fromLatin1(pick(rng, kSuffix)) : QStringLiteral("K"))
                           .arg(serial, 4, 10, QLatin1Char('0'));
            else
                name = QStringLiteral("%1 %2").arg(headName.count(head) ? headName[head] : QStringLiteral("LEDGER ") + head)
                           .arg(serial, 2, 10, QLatin1Char('0'));
            // Ac_Class 0, ac_crdr the head's side, Ac_FS "F"; the name fills both name columns.
            acMst.add({code, name, name, 0, QString::fromLatin1(p.side), QStringLiteral("F")});
            // Banks always open with 100,000 to 2,500,000. Four in ten assets, liabilities,
            // capital accounts and parties open with 1,000 to 300,000. Every other ledger keeps
            // the default Decimal.
            Decimal opening;
            if (p.role == Role::Bank)
                opening = money(rng, 100000, 2500000);
            else if (p.role == Role::Asset || p.role == Role::Liability || p.role == Role::Capital || party)
                opening = rng() % 10 < 4 ? money(rng, 1000, 300000) : Decimal();
            // A "D" side puts the opening in As_OpBalDr and a "C" side in As_OpBalCr; the other
            // column gets the default Decimal, and the branch is 1.
            const bool debit = p.side[0] == 'D';
            acSub.add({code, QVariant::fromValue(debit ? opening : Decimal()), QVariant::fromValue(debit ? Decimal() : opening),
                       QString::fromLatin1(p.side), 1});
            if (p.role == Role::Employee) {
                // One in four is paid by the week (a day's wage), the rest by the month.
                const bool weekly = serial % 4 == 0;
                // Weekly employees get a day's wage of 400 to 900 and monthly ones 9,000 to
                // 30,000, both cut to whole rupees. serial % 5 + 1 places each one at a site from
                // 1 to 5, the sites created above.
                emp.add({++empRef, code, name, weekly ? QStringLiteral("W") : QStringLiteral("M"), QStringLiteral("A"),
                         (weekly ? money(rng, 400, 900) : money(rng, 9000, 30000)).cut(0).toDb(), serial % 5 + 1,
                         QStringLiteral("C")});
            }
            if (party) {
                const QString city = QString::fromLatin1(pick(rng, kCity));
                // Made-up party details: house number 1 to 400, a mobile "94" plus eight digits, a
                // pin "68" plus four, a tin "3207" plus seven, with the city also used as the
                // district.
                client.add({code, name, QStringLiteral("%1, MAIN ROAD").arg(rng() % 400 + 1), empty, empty, city, empty,
                            city, empty, empty, QStringLiteral("94%1").arg(rng() % 100000000, 8, 10, QLatin1Char('0')),
                            empty, QStringLiteral("68%1").arg(rng() % 10000, 4, 10, QLatin1Char('0')),
                            QStringLiteral("KERALA"), QStringLiteral("3207%1").arg(rng() % 10000000, 7, 10, QLatin1Char('0')),
                            QStringLiteral("N")});
            }
        }
    }
    // The inserters' rows are written out before the commit so that they fall inside the
    // transaction.
    acMst.flush();
    acSub.flush();
    client.flush();
    emp.flush();
    tx.commit();
    // The items the generated bills sell and buy, in a few categories.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Itm_Mst")).toInt() == 0) {
        WriteTransaction tx(c);
        // Categories are only added when none exist; they are numbered 1 to 5 in ItemCategories
        // order.
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM Cat_Mst")).toInt() == 0) {
            int code = 0;
            for (const char* name : ItemCategories)
                c.exec(QStringLiteral("INSERT INTO Cat_Mst (Cat_Code, Cat_Name, Cat_AcCode) VALUES (?, ?, '')"),
                       {++code, QString::fromLatin1(name)});
        }
        BulkInsert items(c, QStringLiteral("Itm_Mst"),
                         {QStringLiteral("Itm_Code"), QStringLiteral("Itm_UsCd"), QStringLiteral("Itm_Name"),
                          QStringLiteral("Itm_Rate"), QStringLiteral("Itm_PrhRate"), QStringLiteral("Itm_Tax"),
                          QStringLiteral("Itm_SlsDis"), QStringLiteral("Itm_CuStk"), QStringLiteral("Itm_PrhTotal"),
                          QStringLiteral("Itm_CatCd")},
                         200);
        const int categories = int(std::size(ItemCategories));
        // At least one item is made even when itemCount is zero or negative.
        for (int i = 1; i <= std::max(1, itemCount); ++i) {
            const Decimal rate = money(rng, 10, 5000);
            // Item i gets code i, user code 10000 + i, a sale rate of 10 to 5,000, a purchase rate
            // of 80 % of that cut to paise, tax 5, stock 1,000 and a category cycling through the
            // five.
            items.add({i, QString::number(10000 + i), QStringLiteral("ITEM %1").arg(i, 4, 10, QLatin1Char('0')),
                       QVariant::fromValue(rate), QVariant::fromValue(rate.multiply(*Decimal::parse(u"0.8")).cut(2)),
                       QVariant::fromValue(Decimal(5)), QVariant::fromValue(Decimal()), QVariant::fromValue(Decimal(1000)),
                       QVariant::fromValue(Decimal()), 1 + (i - 1) % categories});
        }
        items.flush();
        tx.commit();
    }
    // Counts every ledger on file, including those there before this call.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst")).toInt();
}

// Plans documents until at least o.postings postings are planned; each document adds one to four
// postings to the batch, and its own rows to a per-kind list. When the batch reaches
// o.rowsPerTransaction, flush writes all of it in one transaction. At the end, the items are
// updated from their last purchase lines and the tables analysed.
GeneratorResult generatePostings(Connection& c, const GeneratorOptions& o)
{
    // The seed is XORed with a fixed constant, so this stream differs from the one generateChart
    // starts with the same seed.
    std::mt19937_64 rng(o.seed ^ 0x9e3779b97f4a7c15ULL);
    const Chart chart = loadChart(c);
    // Fixed ledger codes used as the cash, sales, purchase and wages ledgers.
    const QString cash = QStringLiteral("13700001"), sales = QStringLiteral("31100001"),
                  purchase = QStringLiteral("51100001"), wages = QStringLiteral("47000001");
    // The year's length from yearFrom: 365 days, or 366 across a leap day.
    const int days = int(o.yearFrom.daysTo(o.yearFrom.addYears(1)));
    // Numbers go on after the largest drawn, as the program draws them: a
    // posting's after both the number table and the postings, a voucher's
    // or journal's after its table's and any posting of its kind, so a
    // document the program saves later takes the next free number and never
    // meets a generated posting.
    int refNo = int(c.scalar(QStringLiteral("SELECT MAX(n) FROM (SELECT MAX(Trn_RefNo) AS n FROM Trn_Nos UNION ALL "
                                            "SELECT MAX(Trn_RefNo) FROM Trn_Mst) x"))
                        .toLongLong());
    // The largest number of a voucher kind, taken over its own table's column and over Trn_TrnNo
    // of postings of that kind; 0 when both are empty.
    auto lastNumber = [&](const QString& table, const QString& column, const char* kind) {
        return c.scalar(QStringLiteral("SELECT MAX(n) FROM (SELECT MAX(%1) AS n FROM %2 UNION ALL "
                                       "SELECT MAX(Trn_TrnNo) FROM Trn_Mst WHERE Trn_TrnType = ?) x")
                            .arg(column, table),
                        {QString::fromLatin1(kind)})
            .toInt();
    };

    GeneratorResult result;
    // The last number used per document kind; each new document takes the next one with ++.
    std::map<QString, int> docNo;  // per source kind
    docNo[QStringLiteral("RCPM")] = lastNumber(QStringLiteral("RecPay_Trn"), QStringLiteral("Rp_RefNo"), kinds::Cash.code);
    docNo[QStringLiteral("BRPM")] = lastNumber(QStringLiteral("BankRecPay_Trn"), QStringLiteral("Bp_RefNo"), kinds::Bank.code);
    docNo[QStringLiteral("JRNL")] = lastNumber(QStringLiteral("Jrnl_Trn"), QStringLiteral("Jt_Refno"), kinds::Journal.code);
    std::vector<VoucherDoc> vouchers;
    std::vector<JournalDoc> journals;
    std::vector<Posting> batch;
    // The +8 leaves room for the last document: the size check runs after a whole document, and a
    // journal can add four postings past the threshold.
    batch.reserve(size_t(o.rowsPerTransaction) + 8);

    const QStringList mstColumns{QStringLiteral("Trn_RefNo"), QStringLiteral("Trn_Date"), QStringLiteral("Trn_DCode"),
                                 QStringLiteral("Trn_CCode"), QStringLiteral("Trn_Amt"), QStringLiteral("Trn_BillNo"),
                                 QStringLiteral("Trn_VchNo"), QStringLiteral("Trn_Type"), QStringLiteral("Trn_User"),
                                 QStringLiteral("Trn_Fs"), QStringLiteral("Trn_BrCd"), QStringLiteral("Trn_Site"),
                                 QStringLiteral("Trn_TrnNo"), QStringLiteral("Trn_TrnType"), QStringLiteral("Trn_ChqNo"),
                                 QStringLiteral("Trn_Qty")};
    // Columns in the order of the value list in flush's mst.add.
    BulkInsert mst(c, QStringLiteral("Trn_Mst"), mstColumns, 200);
    BulkInsert sub(c, QStringLiteral("Trn_Sub"),
                   {QStringLiteral("Trs_RefNo"), QStringLiteral("Trs_Narr1"), QStringLiteral("Trs_Narr2"),
                    QStringLiteral("Trs_Narr3"), QStringLiteral("Trs_Narr4"), QStringLiteral("Trs_ChqNo")},
                   400);
    // One Trn_Nos row per posting number, naming the generator as its host.
    BulkInsert nos(c, QStringLiteral("Trn_Nos"), {QStringLiteral("Trn_RefNo"), QStringLiteral("Trn_Host")}, 1000);
    const QString empty = QString::fromLatin1("", 0);
    const QString host = QStringLiteral("GENERATOR");

    // Sales bills take the numbers of their "SLS" documents, after any bill already there.
    std::vector<SalesDoc> bills;
    // Sales bill numbers go on after the largest in Sls_Trn.
    docNo[QStringLiteral("SLS")] = c.scalar(QStringLiteral("SELECT COALESCE(MAX(St_Refno), 0) FROM Sls_Trn")).toInt();
    // Sales line indexes run across all bills; flush adds one for each line, after the largest on
    // file.
    qint64 lineIndex = c.scalar(QStringLiteral("SELECT COALESCE(MAX(ss_index), 0) FROM Sls_Sub")).toLongLong();
    // The bills' rows as their saves write them (BillRecord, Sales, Purchase).
    BulkInsert slsTrn(c, QStringLiteral("Sls_Trn"), bill_record::headerColumns(bill_tables::Sales), 200);
    // Item codes are drawn from 1 to itemCount, which relies on generateChart's items being
    // numbered 1 upward. max(1, ...) keeps the modulo from dividing by zero when there are no
    // items.
    const int itemCount = std::max(1, c.scalar(QStringLiteral("SELECT COALESCE(MAX(Itm_Code), 0) FROM Itm_Mst")).toInt());
    // Purchase bills take the numbers of their "PRH" documents; damage entries number on their own.
    std::vector<PurchaseDoc> purchases;
    docNo[QStringLiteral("PRH")] = c.scalar(QStringLiteral("SELECT COALESCE(MAX(Prh_refno), 0) FROM Prh_Trn")).toInt();
    int damageNo = c.scalar(QStringLiteral("SELECT COALESCE(MAX(Dt_Refno), 0) FROM Dmg_Trn")).toInt();
    // Prh_refno is put in front of the purchase header columns; flush puts the bill's number in
    // front of the header values the same way.
    BulkInsert prhTrn(c, QStringLiteral("Prh_Trn"), QStringList{QStringLiteral("Prh_refno")} + Purchase::headerColumns(), 200);
    BulkInsert prhSub(c, QStringLiteral("Prh_Sub"), Purchase::lineColumns(), 200);
    BulkInsert dmgTrn(c, QStringLiteral("Dmg_Trn"), bill_record::headerColumns(bill_tables::Damage), 200);
    // Damage lines use the columns of a default BillLine.
    BulkInsert dmgSub(c, QStringLiteral("Dmg_Sub"), bill_record::lineColumns(bill_tables::Damage, BillLine()), 200);
    // A line shape carrying the sales extras, so the column list includes the extra columns that
    // flush fills with salesLineExtras.
    const BillLine salesLineShape{.extra = salesLineExtras(0, Decimal(), Decimal(), Decimal())};
    BulkInsert slsSub(c, QStringLiteral("Sls_Sub"),
                      QStringList{QStringLiteral("ss_index")} + bill_record::lineColumns(bill_tables::Sales, salesLineShape),
                      200);
    // Each item's purchase rate, tax and cost are its last purchase line's,
    // as the purchase save leaves them.
    std::map<int, BillLineValues> lastPurchaseLine;
    // A bill's header and lines as the sales and damage saves write them,
    // with the figures worked out from the lines.
    auto billHeader = [&](const QString& fs, const QString& number, const QString& client, const QString& clientName,
                          const QDate& date, const BillFigures& f) {
        // Gross buckets 0 to 3 go to gross4, gross12, gross1 and gross0, and tax buckets 0 to 2 to
        // ipt4, ipt12 and ipt1.
        BillHeader h;
        h.fs = fs;
        h.invNo = number;
        h.clAcCd = client;
        h.date = date;
        h.pFlag = QStringLiteral("N");
        h.taxAmt = f.totals.tax;
        h.gross = f.totals.gross;
        h.netAmt = f.net;
        h.clientName = clientName;
        h.gross4 = f.totals.bucketGross[0];
        h.gross12 = f.totals.bucketGross[1];
        h.gross1 = f.totals.bucketGross[2];
        h.gross0 = f.totals.bucketGross[3];
        h.ipt4 = f.totals.bucketTax[0];
        h.ipt12 = f.totals.bucketTax[1];
        h.ipt1 = f.totals.bucketTax[2];
        h.cess = f.cess;
        h.disc = f.discount;
        return h;
    };
    auto billLine = [](const BillLineValues& v, const QString& fs, const QString& number, const QString& client,
                       const QDate& date) {
        // Each money figure is cut to two places and the quantity to QuantityPlaces, so the stored
        // line holds the cut values.
        BillLine l;
        l.fs = fs;
        l.invNo = number;
        l.itCd = v.itCd;
        l.clAcCd = client;
        l.slNo = v.slNo;
        l.itName = v.name;
        l.rate = v.rate.cut(2);
        l.qty = v.qty.cut(QuantityPlaces);
        l.date = date;
        l.gross = v.gross.cut(2);
        l.taxPer = v.taxPer.cut(2);
        l.tax = v.tax.cut(2);
        l.disPer = v.disPer.cut(2);
        l.disAmt = v.disAmt.cut(2);
        return l;
    };

    const QStringList voucherColumns{QStringLiteral("RefNo"), QStringLiteral("Date"), QStringLiteral("Site"),
                                     QStringLiteral("Branch"), QStringLiteral("DCode"), QStringLiteral("CCode"),
                                     QStringLiteral("Amt"), QStringLiteral("Narr1"), QStringLiteral("Narr2")};
    auto voucherTable = [&](const VoucherTable& t) {
        // Each voucher table's columns are the shared names behind the table's prefix, the prefix
        // followed by "RefNo" and so on.
        QStringList columns;
        for (const QString& column : voucherColumns)
            columns << QLatin1String(t.prefix) + column;
        return BulkInsert(c, t.name(), columns, 200);
    };
    BulkInsert cashRows = voucherTable(voucher_tables::Cash), bankRows = voucherTable(voucher_tables::Bank);
    BulkInsert jrnlTrn(c, QStringLiteral("Jrnl_Trn"),
                       {QStringLiteral("Jt_Refno"), QStringLiteral("Jt_Amt"), QStringLiteral("Jt_Ccode"),
                        QStringLiteral("Jt_Date"), QStringLiteral("Jt_Site"), QStringLiteral("Jt_Branch"),
                        QStringLiteral("Jt_Dcode"), QStringLiteral("Jt_Narr1"), QStringLiteral("Jt_Narr2")},
                       200);
    BulkInsert jrnlSub(c, QStringLiteral("Jrnl_Sub"),
                       {QStringLiteral("Js_Refno"), QStringLiteral("Js_SlNo"), QStringLiteral("Js_Amt"),
                        QStringLiteral("Js_CCode"), QStringLiteral("Js_Date"), QStringLiteral("Js_Site"),
                        QStringLiteral("Js_Branch"), QStringLiteral("Js_DCode"), QStringLiteral("Js_Narr1"),
                        QStringLiteral("Js_Narr2")},
                       200);

    // Writes everything planned since the last flush in one transaction: postings numbered on from
    // refNo with their narrations and number rows, then sales bills, vouchers, journals, purchases
    // and damage entries. It then flushes every inserter, commits and clears the lists, so a
    // document's rows always land in the same transaction as its postings.
    auto flush = [&] {
        WriteTransaction tx(c);
        for (const Posting& p : batch) {
            // Numbers are given here in batch order, one after the other, so a document's postings
            // get consecutive numbers.
            ++refNo;
            // User 1, Trn_Fs "F", branch "1" and a default Decimal for Trn_Qty on every posting.
            mst.add({refNo, p.date, p.dCode, p.cCode, QVariant::fromValue(p.amount), p.billNo, p.vchNo,
                     QString::fromLatin1(p.letter), 1, QStringLiteral("F"), QStringLiteral("1"), p.site, p.trnNo,
                     QString::fromLatin1(p.trnType), p.chqNo, QVariant::fromValue(Decimal())});
            sub.add({refNo, p.narration, p.narration2, empty, empty, p.chqNo});
            nos.add({refNo, host});
        }
        for (const SalesDoc& b : bills) {
            const QString no = QString::number(b.refNo), series = QStringLiteral("B");
            // A cash sale has an empty client code and the client name "CASH".
            BillHeader h = billHeader(series, no, b.client, b.client.isEmpty() ? QStringLiteral("CASH") : b.client,
                                      b.date, b.figures);
            // The whole net goes to the header's credit figure, for cash sales as well.
            h.credit = b.figures.net;
            // The host is added after the header values, as the last column.
            slsTrn.add(QVariantList{b.refNo} + bill_record::headerValues(h) + QVariantList{host});
            for (const BillLineValues& v : b.lines) {
                BillLine l = billLine(v, series, no, b.client, b.date);
                l.refNo = b.refNo;
                // The extras are worked out from the line's cut gross, quantity and tax.
                l.extra = salesLineExtras(0, l.gross, l.qty, l.tax);
                slsSub.add(QVariantList{++lineIndex} + bill_record::lineValues(l));
            }
        }
        bills.clear();
        for (const VoucherDoc& v : vouchers)
            (v.bank ? bankRows : cashRows)
                .add({v.refNo, v.date, VoucherSite, 1, v.dCode, v.cCode, QVariant::fromValue(v.amount), empty, empty});
        vouchers.clear();
        for (const JournalDoc& j : journals) {
            // The total of the ledger lines, used for the header and for the lone account's row 1.
            Decimal total;
            for (const auto& line : j.lines)
                total += line.second;
            // The lone account goes in the header's Dcode when debited and in Ccode otherwise,
            // with the other code left empty; Narr2 is "1".
            jrnlTrn.add({j.refNo, QVariant::fromValue(total), j.loneDebited ? empty : j.lone, j.date, VoucherSite, 1,
                         j.loneDebited ? j.lone : empty, j.narration, QStringLiteral("1")});
            // Row 1 is the lone account's own row, with the total and the account in both code
            // columns.
            jrnlSub.add({j.refNo, 1, QVariant::fromValue(total), j.lone, j.date, VoucherSite, 1, j.lone, j.narration, empty});
            int slNo = 1;
            // Rows from 2 are one for each other ledger. With the lone account debited, the row
            // has the lone account in DCode and the other ledger in CCode, matching the posting
            // made for it.
            for (const auto& [other, amount] : j.lines)
                jrnlSub.add({j.refNo, ++slNo, QVariant::fromValue(amount), j.loneDebited ? other : j.lone, j.date,
                             VoucherSite, 1, j.loneDebited ? j.lone : other, j.narration, empty});
        }
        journals.clear();
        for (const PurchaseDoc& p : purchases) {
            // Every seventh bill goes to the second book.
            Purchase bill(c);
            // The Purchase object only gathers values here, so that headerValues and lineValues
            // give rows in the purchase save's column order.
            bill.PrhRefNo = p.refNo;
            // For example, purchase 14 goes to "S" and purchase 15 to "F".
            bill.PrhFs = p.refNo % 7 == 0 ? QStringLiteral("S") : QStringLiteral("F");
            bill.PrhInvNo = purchaseBillNo(p.refNo);
            bill.PrhClAccd = p.supplier;
            bill.PrhSupName = p.supplier;
            bill.PrhFor = p.purchasedFor;
            bill.PrhDate = p.date;
            bill.PrhGross = p.figures.totals.gross;
            bill.PrhTaxAmt = p.figures.totals.tax;
            bill.PrhTotal = p.figures.net;
            bill.PrhCash = p.downPayment;
            bill.PrhCrAmt = p.figures.credit;
            bill.PrhGross4 = p.figures.totals.bucketGross[0];
            bill.PrhGross12 = p.figures.totals.bucketGross[1];
            bill.PrhGross1 = p.figures.totals.bucketGross[2];
            bill.PrhGross0 = p.figures.totals.bucketGross[3];
            bill.PrhIpt4 = p.figures.totals.bucketTax[0];
            bill.PrhIpt12 = p.figures.totals.bucketTax[1];
            bill.PrhIpt1 = p.figures.totals.bucketTax[2];
            bill.PrhDisc = p.figures.discount;
            QVariantList header = QVariantList{p.refNo} + bill.headerValues();
            // The header's last value is replaced by the host name.
            header.back() = host;
            prhTrn.add(header);
            for (const BillLineValues& v : p.lines) {
                const BillLine l = billLine(v, bill.PrhFs, bill.PrhInvNo, p.supplier, p.date);
                bill.PrsFs = l.fs;
                bill.PrsInvNo = l.invNo;
                bill.PrsItCd = l.itCd;
                bill.PrsSlNo = l.slNo;
                bill.PrsName = l.itName;
                bill.PrsRate = l.rate;
                bill.PrsQty = l.qty;
                bill.PrsTotal = l.gross;
                bill.PrsTaxPer = l.taxPer;
                bill.PrsTax = l.tax;
                bill.PrsDis = l.disPer;
                bill.PrsDisAmt = l.disAmt;
                prhSub.add(bill.lineValues());
                // Records this line as the item's latest purchase line, for the item update after
                // all batches.
                lastPurchaseLine[v.itCd] = v;
            }
            // Purchases 10, 20, 30 and so on each bring one damage entry, dated like the purchase
            // and numbered after the last damage entry.
            if (p.refNo % PurchasesPerDamageEntry == 0) {
                const int dn = ++damageNo;
                const QString dno = QString::number(dn), series = QStringLiteral("E");
                // Two untaxed lines with a total value of 2 × (10 + dn % 90) × (1 + dn % 4). For
                // dn = 5, that is 2 × 15 × 2 = 60; each line's share is 30, and at quantity 2 the
                // rate is 15.00.
                const std::vector<BillLineValues> lines =
                    billLines(BillKind::Damage, Decimal(2 * (10 + dn % 90) * (1 + dn % 4)), 2, Decimal(), [&](int l) {
                        // Item codes from 1 to itemCount; both lines take the quantity 1 + dn % 4.
                        return std::pair{1 + int((quint64(dn) * 104723 + quint64(l) * 7) % itemCount), Decimal(1 + dn % 4)};
                    });
                const BillFigures f = reckonBill(BillKind::Damage, lines, {});
                dmgTrn.add(QVariantList{dn} + bill_record::headerValues(billHeader(series, dno, empty, empty, p.date, f))
                           + QVariantList{host});
                for (const BillLineValues& v : lines) {
                    BillLine l = billLine(v, series, dno, empty, p.date);
                    l.refNo = dn;
                    dmgSub.add(bill_record::lineValues(l));
                }
            }
        }
        purchases.clear();
        // The inserters' rows are written before the commit so that they fall inside it.
        mst.flush();
        sub.flush();
        nos.flush();
        slsTrn.flush();
        slsSub.flush();
        prhTrn.flush();
        prhSub.flush();
        dmgTrn.flush();
        dmgSub.flush();
        cashRows.flush();
        bankRows.flush();
        jrnlTrn.flush();
        jrnlSub.flush();
        tx.commit();
        // Postings are counted only after the commit, and the progress callback, when set, gets
        // the count so far and the target.
        result.postings += qint64(batch.size());
        batch.clear();
        if (o.progress)
            o.progress(result.postings, o.postings);
    };

    qint64 planned = 0;
    // Stops once the planned count reaches o.postings. Since the last document may add up to four
    // postings, the total can pass the target by up to three.
    while (planned < o.postings) {
        // Dates follow the entry order through the year, a day or two out of step now and then.
        const int day = int(std::min<qint64>(days - 1, planned * days / std::max<qint64>(1, o.postings)));
        // Then 0 to 2 days earlier, never before yearFrom.
        const QDate date = o.yearFrom.addDays(std::max(0, day - int(rng() % 3)));
        // Out of 100 draws: 0 to 33 are sales bills, 34 to 43 purchase bills, 44 to 73 cash
        // vouchers, 74 to 94 bank vouchers and 95 to 99 journals.
        const int kind = int(rng() % 100);
        // The batch size before this document, used to count its postings.
        size_t before = batch.size();
        // Adds one posting dated like the document. Only non-bill types get a voucher number and
        // VoucherSite; a null narr2 is stored as the empty string.
        auto post = [&](const QString& d, const QString& cr, Decimal amt, const char* letter, const char* type,
                        int no, const QString& bill, const QString& chq, const QString& narr,
                        const QString& narr2 = QString()) {
            const bool voucher = std::strcmp(type, "SLS") != 0 && std::strcmp(type, "PRH") != 0;
            // A bill's postings carry its number, no voucher number and no site, as the bills' saves post them.
            batch.push_back({date, d, cr, amt, bill, voucher ? QString::number(no) : empty, letter, no, type, chq, narr,
                             narr2.isNull() ? empty : narr2, voucher ? VoucherSite : 0});
            // Counts postings by their document type for the result.
            ++result.postingsByKind[QString::fromLatin1(type)];
        };
        if (kind < 34) {  // sales bill: a cash sale or a credit sale of three lines
            const int no = ++docNo[QStringLiteral("SLS")];
            const QString bill = QString::number(no);
            // 45 sales in 100 are on credit to a drawn debtor; the rest are cash sales.
            const bool credit = rng() % 100 >= 55;
            SalesDoc doc{no, date, credit ? chart.any(rng, Role::Debtor) : QString(), {}, {}};
            // Credit sales are worth 500 to 150,000 and cash sales 50 to 40,000, before the rate
            // and quantity rounding in billLines.
            const Decimal value = credit ? money(rng, 500, 150000) : money(rng, 50, 40000);
            doc.lines = billLines(BillKind::Sales, value, LinesPerSalesBill, Decimal(), [&](int l) {
                // Quantities of 1 to 10 and item codes both follow from the bill number and line
                // number, so they need no random draws.
                return std::pair{1 + int((quint64(no) * 7919 + quint64(l) * 104729) % itemCount), Decimal(1 + (no + l) % 10)};
            });
            doc.figures = reckonBill(BillKind::Sales, doc.lines, {});
            // The net to the client's debit, or to cash for a cash sale, and to sales' credit.
            post(credit ? doc.client : cash, sales, doc.figures.net, credit ? kinds::SalesCredit.letter : kinds::SalesCash.letter,
                 "SLS", no, bill, empty, QStringLiteral("INV NO / %1,").arg(bill));
            bills.push_back(std::move(doc));
        } else if (kind < 44) {  // purchase bill: three lines of goods at 5 % tax, a down payment for some
            const int no = ++docNo[QStringLiteral("PRH")];
            PurchaseDoc doc{no, date, chart.any(rng, Role::Creditor), QString(), Decimal(), {}, {}};
            const QString bill = purchaseBillNo(no);
            // Three purchases in ten pay something down, from cash or from a drawn bank, half and
            // half.
            const bool paid = rng() % 10 < 3;
            const QString payer = rng() % 2 ? cash : chart.any(rng, Role::Bank);
            const Decimal paying = money(rng, 1000, 50000);
            // Two purchases in ten book their goods to a drawn purchase ledger instead of the
            // fixed purchase ledger.
            if (rng() % 10 >= 8)
                doc.purchasedFor = chart.any(rng, Role::Purchase);
            // Lines are taxed at 5 %, with quantities in steps of 5 from 5 to 100.
            doc.lines = billLines(BillKind::Purchase, money(rng, 2000, 400000), LinesPerPurchaseBill, Decimal(5), [&](int l) {
                return std::pair{1 + int((quint64(no) * 6151 + quint64(l) * 86243) % itemCount),
                                 Decimal(5 * (1 + (no + l) % 20))};
            });
            // The down payment is capped at the bill's net, worked out first without charges.
            if (paid)
                doc.downPayment = std::min(paying, reckonBill(BillKind::Purchase, doc.lines, {}).net);
            BillCharges charges;
            charges.downPayment = doc.downPayment;
            // The figures are worked out again with the down payment among the charges, so the
            // credit figure takes it into account.
            doc.figures = reckonBill(BillKind::Purchase, doc.lines, charges);
            // The down payment from the paying ledger to the supplier, then
            // the net to the supplier's credit, as the purchase save posts them.
            QStringList names;
            for (const BillLineValues& l : doc.lines)
                names << l.name;
            // The narration is like "(No.P12)"; the second narration is the item names joined by "
            // ,".
            const QString narr = QStringLiteral("(No.%1)").arg(bill), narr2 = names.join(QStringLiteral(" ,"));
            if (paid)
                post(doc.supplier, payer, doc.downPayment, kinds::Purchase.letter, "PRH", no, bill, empty, narr, narr2);
            // The net goes to the debit of the purchases ledger (or the purchasedFor ledger) and
            // the credit of the supplier.
            post(doc.purchasedFor.isEmpty() ? purchase : doc.purchasedFor, doc.supplier, doc.figures.net,
                 kinds::Purchase.letter, "PRH", no, bill, empty, narr, narr2);
            purchases.push_back(std::move(doc));
        } else if (kind < 74) {  // cash voucher: a receipt from a debtor, or a payment
            const int no = ++docNo[QStringLiteral("RCPM")];
            // The index the voucher's single posting will take, read back after post.
            const size_t at = batch.size();
            // 45 in 100 are receipts from a debtor, cash debited; the rest are payments, cash
            // credited.
            if (rng() % 100 < 45) {
                const QString party = chart.any(rng, Role::Debtor);
                post(cash, party, money(rng, 100, 60000), "C", "RCPM", no, empty, empty,
                     QStringLiteral("RECEIVED FROM ") + party);
            } else {
                // Payments go to an expense in half the cases, and to a creditor, an employee or a
                // direct expense in 2, 2 and 1 cases in ten.
                const int to = int(rng() % 10);
                const QString ledger = to < 5 ? chart.any(rng, Role::Expense)
                                     : to < 7 ? chart.any(rng, Role::Creditor)
                                     : to < 9 ? chart.any(rng, Role::Employee)
                                              : chart.any(rng, Role::DirectExpense);
                post(ledger, cash, money(rng, 20, 25000), "C", "RCPM", no, empty, empty, QStringLiteral("PAID"));
            }
            vouchers.push_back({false, no, date, batch[at].dCode, batch[at].cCode, batch[at].amount});
        } else if (kind < 95) {  // bank voucher: receipts, payments to creditors, expenses
            const int no = ++docNo[QStringLiteral("BRPM")];
            const size_t at = batch.size();
            // The cheque number runs from 100000 to 999999.
            const QString bank = chart.any(rng, Role::Bank), chq = QString::number(100000 + rng() % 900000);
            // Four in ten are cheques received from debtors, four cheques issued to creditors and
            // two bank-paid expenses.
            const int form = int(rng() % 10);
            if (form < 4)
                post(bank, chart.any(rng, Role::Debtor), money(rng, 1000, 300000), "C", "BRPM", no, empty, chq,
                     QStringLiteral("CHEQUE RECEIVED"));
            else if (form < 8)
                post(chart.any(rng, Role::Creditor), bank, money(rng, 1000, 400000), "C", "BRPM", no, empty, chq,
                     QStringLiteral("CHEQUE ISSUED"));
            else
                post(chart.any(rng, Role::Expense), bank, money(rng, 100, 50000), "C", "BRPM", no, empty, chq,
                     QStringLiteral("BY BANK"));
            vouchers.push_back({true, no, date, batch[at].dCode, batch[at].cCode, batch[at].amount});
        } else {  // journal: one account against one to four
            const int no = ++docNo[QStringLiteral("JRNL")];
            // One to four ledgers drawn against the lone account.
            const int lines = 1 + int(rng() % 4);
            const int form = int(rng() % 3);
            // Form 0 debits wages and credits employees (SALARY). Form 1 credits a liability and
            // debits expenses (PROVISION). Form 2 debits an asset and credits income (ACCRUED).
            const QString lone = form == 0 ? wages : form == 1 ? chart.any(rng, Role::Liability) : chart.any(rng, Role::Asset);
            static const char* const narrations[] = {"SALARY", "PROVISION", "ACCRUED"};
            JournalDoc j{no, date, lone, form != 1, QString::fromLatin1(narrations[form]), {}};
            for (int i = 0; i < lines; ++i) {
                const QString other = form == 0 ? chart.any(rng, Role::Employee)
                                    : form == 1 ? chart.any(rng, Role::Expense)
                                                : chart.any(rng, Role::Income);
                const Decimal amount = form == 0 ? money(rng, 3000, 40000)
                                     : form == 1 ? money(rng, 100, 30000)
                                                 : money(rng, 100, 20000);
                // The journal screen offers each ledger once: a ledger drawn
                // again adds to its line.
                auto line = std::find_if(j.lines.begin(), j.lines.end(), [&](const auto& l) { return l.first == other; });
                // A ledger drawn twice has its amount added to its line, so a journal may end with
                // fewer lines than were drawn.
                if (line != j.lines.end())
                    line->second += amount;
                else
                    j.lines.emplace_back(other, amount);
            }
            // One posting per journal line, with the lone account on its side.
            for (const auto& [other, amount] : j.lines)
                post(j.loneDebited ? lone : other, j.loneDebited ? other : lone, amount, "J", "JRNL", no, empty, empty,
                     j.narration);
            journals.push_back(std::move(j));
        }
        // Advances the plan by the postings this document added.
        planned += qint64(batch.size() - before);
        ++result.documents;
        // The flush happens only between documents, so a document's postings are never split
        // across two transactions.
        if (int(batch.size()) >= o.rowsPerTransaction)
            flush();
    }
    // Writes whatever is left under the threshold.
    if (!batch.empty())
        flush();
    {
        // Each item is updated once, in item-code order, from its last purchase line, after all
        // the purchase rows are written.
        WriteTransaction tx(c);
        for (const auto& [item, line] : lastPurchaseLine)
            updateItemFromPurchaseLine(c, line);
        tx.commit();
    }
    // ANALYZE brings the database's statistics up to date with the new row counts.
    c.exec(QStringLiteral("ANALYZE"));
    result.ledgers = c.scalar(QStringLiteral("SELECT COUNT(*) FROM Ac_Mst")).toInt();
    return result;
}

// Writes one attendance sheet for each day of the year from yearFrom except Sundays, with one line
// per active employee. The seed plus 471 gives a stream apart from the chart's. Returns the number
// of lines written.
qint64 generateAttendance(Connection& c, const QDate& yearFrom, quint64 seed)
{
    std::mt19937_64 rng(seed + 471);
    WriteTransaction tx(c);
    // Sites 1 to 5 are only added when the site table is empty; generateChart has already added
    // them when it ran on this company.
    if (!c.scalar(QStringLiteral("SELECT 1 FROM Site_Mst")).isValid())
        for (int site = 1; site <= 5; ++site)
            c.exec(QStringLiteral("INSERT INTO Site_Mst (St_Refno, St_Name) VALUES (?, ?)"),
                   {site, QStringLiteral("SITE %1").arg(site)});
    struct Emp {
        QString code, type;
        Decimal basic;
        int site;
    };
    std::vector<Emp> emps;
    // Active employees in reference order, which fixes the order of each sheet's serial numbers.
    QSqlQuery q = c.exec(QStringLiteral("SELECT Emp_AccCode, Emp_SalType, Emp_Basic, Emp_SitCode FROM Emp_Mst "
                                        "WHERE Emp_Active = 'A' ORDER BY Emp_Refno"));
    while (q.next())
        emps.push_back({q.value(0).toString(), q.value(1).toString(), Decimal::fromDb(q.value(2)), q.value(3).toInt()});
    BulkInsert trn(c, QStringLiteral("Attn_Trn"),
                   {QStringLiteral("Att_RefNo"), QStringLiteral("Att_Date"), QStringLiteral("Att_EntryDate"),
                    QStringLiteral("Att_Site"), QStringLiteral("Att_Branch")},
                   200);
    BulkInsert sub(c, QStringLiteral("Attn_Sub"),
                   {QStringLiteral("Ats_RefNo"), QStringLiteral("Ats_SlNo"), QStringLiteral("Ats_EmpAccCode"),
                    QStringLiteral("Ats_Attendance"), QStringLiteral("Ats_AddHr"), QStringLiteral("Ats_DedHr"),
                    QStringLiteral("Ats_Basic"), QStringLiteral("Ats_Amt"), QStringLiteral("Ats_SalType"),
                    QStringLiteral("Ats_Site"), QStringLiteral("Ats_Branch"), QStringLiteral("Ats_Date")},
                   200);
    // Sheet numbers go on after the largest on file, or from 1 on an empty table.
    int ref = c.scalar(QStringLiteral("SELECT COALESCE(MAX(Att_RefNo), 0) FROM Attn_Trn")).toInt();
    qint64 lines = 0;
    // A sheet a working day (Sundays off): every employee a day, weekly
    // employees earning their day's wage at their site, monthly ones now and
    // then two hours of overtime.
    for (QDate day = yearFrom; day < yearFrom.addYears(1); day = day.addDays(1)) {
        // Qt counts Sunday as day 7.
        if (day.dayOfWeek() == 7)
            continue;
        // A sheet is entered on its own day, with site 0 and branch 1.
        trn.add({++ref, day, day, 0, 1});
        int slNo = 0;
        for (const Emp& e : emps) {
            const bool weekly = e.type == u"W";
            // One line in twenty on average is marked absent, with zero days.
            const bool absent = rng() % 20 == 0;
            const Decimal days = absent ? Decimal() : Decimal(1);
            // One monthly employee's line in eight, on average, gets two hours of overtime; weekly
            // employees never do.
            const Decimal overtime = !weekly && rng() % 8 == 0 ? Decimal(2) : Decimal();
            // A present weekly employee with a basic of 500 earns 500 and an absent one 0. Monthly
            // employees earn only the overtime: 2 × 60 = 120, or 0.
            const Decimal amount = (weekly ? e.basic * days : Decimal()) + overtime * Decimal(60);
            // Overtime goes in Ats_AddHr and the deduction hours stay at a default Decimal.
            sub.add({ref, ++slNo, e.code, days.toDb(), overtime.toDb(), Decimal().toDb(), e.basic.toDb(), amount.toDb(),
                     e.type, e.site, 1, day});
            ++lines;
        }
    }
    trn.flush();
    sub.flush();
    tx.commit();
    return lines;
}

// Validates the admin input and throws std::invalid_argument with the refusal text. It then drops
// any company database of that code, creates the books database afresh, fills it with the chart,
// postings and attendance, and lists the company. Returns the postings result.
GeneratorResult generateCompany(const ConnectionSettings& s, const QString& code, const GeneratorOptions& o)
{
    const FirstRun::Input admin{o.adminName, o.adminPassword, code, QStringLiteral("GENERATED ") + code,
                                QStringLiteral("MAIN ROAD, KOCHI"), o.yearFrom};
    if (const QString refused = FirstRun::validate(admin); !refused.isEmpty())
        throw std::invalid_argument(refused.toStdString());
    // An existing company of the same code is dropped with all its data.
    if (server::databaseExists(s, code))
        server::dropDatabase(s, code);
    FirstRun::createBooksDatabase(s, code, admin);
    // A connection of its own, named "generator", opened on the new company's database.
    Connection c(QStringLiteral("generator"));
    c.open(s, code);
    // The order matters: postings need the chart's ledgers and items, and attendance needs its
    // employees.
    generateChart(c, o.seed, o.items);
    GeneratorResult r = generatePostings(c, o);
    generateAttendance(c, o.yearFrom, o.seed);
    // Each posting updated its ledgers' day and month rows, thousands of
    // times a row in one batch's transaction, and on PostgreSQL every update
    // left its old row behind until the batch ended: the month totals of
    // 1,000,000 postings filled 280 MB for 23,783 rows (21 MB written
    // afresh), and every trial balance read all of it. A company saved a
    // document at a time reuses the room on the row's page instead. The two
    // tables are written afresh, as a bulk load ends.
    if (c.backend() == Backend::PostgreSQL)
        c.exec(QStringLiteral("VACUUM (FULL) Trn_MonTot, Trn_DayTot"));
    // Statistics are brought up to date once more, after the attendance rows and any VACUUM.
    c.exec(QStringLiteral("ANALYZE"));
    c.close();
    // The company is listed only after the connection is closed.
    FirstRun::listCompany(s, admin);
    return r;
}

}  // namespace kovra::bench
