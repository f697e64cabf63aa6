#pragma once
// Pay-slip runs: the salary owed for a period, booked as salary payable. A run
// of one salary type ("D" daily, "W" weekly, "M" monthly) writes a header
// ("PaySlip_Trn") and, for every employee (and site, for daily and weekly
// runs) whose amount is not 0, a line ("PaySlip_Sub") and one posting that
// debits the wages ledger and credits the employee's ledger, kinds "Y" and
// "SLPB", numbered by the run's reference number.

#include "Decimal.h"
#include "OpenedDocument.h"

#include <QDate>
#include <QString>
#include <vector>

namespace kovra {

class Connection;

// One line of a run as computed from attendance and leave.
struct PaySlipLine {
    QString empAccCode;
    int site = 0;
    Decimal amount;
    QString narration2;  // the posting's second narration line
    // The employee of the ledger as the run read him (his first number and
    // name; 0 and empty when none was on file), for a refusal naming him.
    int empRefno = 0;
    QString empName = {};
};

// The full English name of a date's weekday in capitals ("SUNDAY"), whatever
// the locale.
QString weekdayName(const QDate& date);

class PaySlipTrn {
public:
    explicit PaySlipTrn(Connection* c = nullptr) : c_(c) {}

    // The header.
    int PstRefNo = 0, PstNo = 0, PstSite = 0, PstBranch = 0;
    QDate PstDate, PstFromDate, PstToDate;
    Decimal PstTotAmt;
    QString PstSalType;
    // A line.
    int PssRefNo = 0, PssSite = 0, PssSlNo = 0, PssBranch = 0, PssIndex = 0;
    Decimal PssBasic, PssTotAmt, PssTotAttn;
    QString PssEmpAccCode, PssSalType;

    // Inserts the header under the next reference and pay-slip numbers (drawn
    // under the transaction's lock: run it inside a WriteTransaction), or
    // rewrites the header PstRefNo.
    void SavePaySlip_Trn(bool addNew);
    // Inserts one line from the line properties.
    void SavePaySlip_Sub();
    // Loads the header PstRefNo; false (nothing changed) when it is not on file.
    bool GetPaySlip_Trn();

    // Asks "Delete the Pay Slip  Entry (Y/N)"; on Yes removes the run's
    // "SLPB" postings, header and lines in one transaction. True when deleted.
    // Refused (DbError) when the run is no longer the `opened` one.
    bool DeletePaySlip(int trnNo, const OpenedDocument& opened = {});
    // The same removal without the question, in one transaction.
    void RemovePaySlip(int trnNo, const OpenedDocument& opened = {});
    // A run (header, lines, postings) as the screen opens it.
    static DocumentKind document();

    // True when attendance of the type lies in the period; otherwise says
    // "No Attendance Entry Found for the Given Period".
    static bool AttendanceExists(const QDate& from, const QDate& to, QString salType);
    // The period after the last run of the type: from the day after it, one
    // day ("D"), seven days ("W") or to the end of that month ("M"). Without
    // an earlier run the outputs are left as they are; false then.
    static bool GetNextProcessDates(QDate& from, QDate& to, QString salType);
    // The period rules; each refusal says why. With work "A" a period that
    // does not start after the last run of its type is refused too. An
    // invalid date stands for a box that holds none.
    static bool ValidateDates(const QDate& from, const QDate& to, QString salType, const QString& work = {});

    // The last day paid by a run of the type that ends on or after `from`
    // (a new run's period must start after every earlier run's); invalid
    // when none does.
    static QDate ProcessedUpTo(Connection& c, QString salType, const QDate& from);
    // What the clerk is told of a period already paid up to `done`.
    static QString Processed(const QDate& done);

    // The largest pay-slip number plus one (1 on an empty table): a preview.
    static int NextPayslipNo();

    // What a run of the header's type and period pays: daily and weekly runs
    // every employee and site with attendance in the period, whatever its
    // type; monthly runs every active monthly employee (basic, less leave,
    // plus attendance). Lines in site, then ledger-code order; amounts of 0
    // are left out.
    std::vector<PaySlipLine> ComputeRun() const;

    // The whole save in one transaction: a new run gets its numbers, a
    // modified one (PstRefNo, PstNo kept) loses its old lines and postings
    // and has its header rewritten; then the computed lines and their
    // postings. Nothing is written when a step fails (DbError passes on), nor
    // when a modified run is no longer the `opened` one. A run of the type
    // and period of another is refused inside the save, under the type's
    // lock (DbError with Processed's words): a period is paid once. A run
    // without a salary type is refused (NoSalaryTypeText), nothing written.
    void SaveRun(bool addNew, const OpenedDocument& opened = {});
    // The words of a run without a salary type, the window's and the save's.
    static const QString NoSalaryTypeText;

    // The first narration line of the run's postings.
    QString narration1() const;

private:
    Connection& cn() const;
    Connection* c_;
};

}  // namespace kovra
