#pragma once
// The save and delete of a sheet whose lines hang on its header number
// (attendance, leave): one transaction each, so a sheet is never left half
// written or half deleted, and under the sheet's lock, so two saves of one
// sheet never mix their lines and a change made elsewhere is never
// overwritten unseen.

#include "Database.h"
#include "Decimal.h"
#include "OpenedDocument.h"

#include <QString>
#include <functional>

namespace kovra::payroll {

// Where one kind of sheet is kept: its header and lines tables with the
// column each keeps the sheet's number in.
struct SheetTables {
    const char* noun;  // as the clerk reads it: "Attendance sheet"
    const char* header;
    const char* headerKey;
    const char* lines;
    const char* lineKey;
};

// A sheet (header and lines) as a screen opens it for Modify or Delete.
DocumentKind sheetDocument(const SheetTables& t);

// In one transaction: a modified sheet held to `opened` and its old lines
// deleted, the header written, then the lines. The number is put back when
// anything fails, and the error (a refusal too) passes on.
template <class Header, class Lines>
int saveSheet(Connection& c, int& refNo, bool addNew, const SheetTables& t, const OpenedDocument& opened, Header saveHeader,
              Lines saveLines)
{
    const int oldRefNo = refNo;
    try {
        WriteTransaction tx(c);
        if (!addNew) {
            holdDocument(c, sheetDocument(t), refNo, opened);
            c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(t.lines), QLatin1String(t.lineKey)),
                   {refNo});
        }
        saveHeader();
        nameDocumentWrite(c, sheetDocument(t), QString::number(refNo));
        saveLines();
        tx.commit();
    } catch (...) {
        refNo = oldRefNo;
        throw;
    }
    return refNo;
}

// Inside a save's open transaction on `c`, for a key that one record only
// may hold (a date's sheet, a period's run, a name): the key's lock `lock`
// taken and held to the transaction's end, so that a second save of the key,
// from this window, another one or another workstation, waits for the first
// and then finds its record. `refusal` looks, once the lock is held, and
// answers the clerk's words when another record holds the key (empty when
// none does): then DbError with them, and the whole save is rolled back.
void refuseTakenKey(Connection& c, const QString& lock, const std::function<QString()>& refusal);

// A payment line's amount as its screen takes it (not below zero, to the
// paisa); otherwise DbError naming the line (`no`, from 1) and its
// employee, thrown before anything is written, so the payment is refused
// whole and never stored cut.
void refusePaymentAmount(int no, const QString& employee, const Decimal& amount);
// The words of that refusal, of a line's figure `what` ("amount", "net
// payable"); empty when the figure may be stored.
QString paymentFigureRefusal(int no, const QString& employee, const QString& what, const Decimal& figure,
                             bool mayBeNegative = false);

// "Cannot Save !.... Invalid Data...             ": a payment's words for a
// line the save cannot take.
QString invalidData();

// The header and its lines removed together, held to `opened` first;
// `beforeDelete` runs in the same transaction once the sheet is held.
void deleteSheet(int refNo, const SheetTables& t, const OpenedDocument& opened,
                 const std::function<void(Connection&)>& beforeDelete = {});

}  // namespace kovra::payroll
