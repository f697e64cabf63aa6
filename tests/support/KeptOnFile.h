#pragma once
// The records a test's documents point at, put on the company's books (Cn())
// as their own windows keep them. A save refuses a document that names a
// record not on file, and the end-of-test audit names a code a row holds
// that no record has; a fixture that saves documents keeps their records
// with these. Each leaves a record already there as it is, so a test may
// keep one its fixture keeps too.

#include <QString>

namespace kovra {
class Connection;
}

namespace kovra::test {

// A site of the sites window. Site 1 is the one the cash and bank vouchers,
// journals, global and compound entries post on.
void keepSite(int code = 1, const QString& name = QStringLiteral("HEAD OFFICE"));

// A ledger under `code`, on the side `crDr` ('D' or 'C').
void keepLedger(const QString& code, const QString& name, const QString& crDr = QStringLiteral("D"));

// An item under `code`, in the category `category` (kept too, as "ALL ITEMS"
// when it is 1); 0 is no category.
void keepItem(int code, const QString& name, int category = 0);
void keepItemCategory(int code, const QString& name = QStringLiteral("ALL ITEMS"));

// An active monthly employee of that name paid 9,000.00, saved with its
// ledger as the employee window saves one; its ledger's code.
QString keepEmployee(const QString& name);

// A cash voucher of 500.00 on `c`, cash in hand (13700001) against sales
// (31100001), posted on site 1 as the cash voucher window saves one; the
// refusal's words, or an empty text when it was saved.
QString saveCashVoucher(Connection& c);

}  // namespace kovra::test
