#pragma once
// The bill registers: the sales bills or the purchase bills of a date range
// with their amounts and the total of their nets, the sales bill's printed
// status switched between "Y" and "N", and the reprint of a listed bill as a
// fixed-width "CASH / CREDIT BILL" ("PrhBill.txt", 79 columns).
//
// A list keeps its rows as values and makes a cell's text when it is asked
// for, so a year of bills is listed without formatting every cell up front.

#include "Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kovra {

class Connection;

enum class BillRegisterKind { Sales, Purchase };

// One listed bill.
struct BillRegisterRow {
    int refNo = 0;
    QString billNo, clientName, clientAcCode, status;
    QDate date;
    // Sales: gross, expense, commission, net, freight, cash, credit.
    // Purchase: gross, unloading charge, down payment, net.
    Decimal gross, second, third, net, freight, cash, credit;
    bool markedWhenListed = false;  // the status was "Y" when the list was made
};

class BillRegisterList {
public:
    BillRegisterKind kind = BillRegisterKind::Sales;
    std::vector<BillRegisterRow> rows;
    Decimal total;  // the listed nets, each cut to paise

    int rowCount() const { return int(rows.size()); }
    // The grid's columns: headings, widths in twips (0: hidden), right-aligned ones.
    static QStringList headings(BillRegisterKind kind);
    static QList<int> widths(BillRegisterKind kind);
    static bool rightAligned(BillRegisterKind kind, int column);
    int columnCount() const { return int(headings(kind).size()); }
    // The text of cell (row, column), rows counted from 0 ("Sl No." shows row + 1).
    QString cell(int row, int column) const;
    // The status cell shows yellow for a bill marked "Y" when it was listed
    // (sales only); a switch shows in the colour when the list is made again.
    bool marked(int row) const;
    QString totalText() const;
};

// The bills dated from `from` to `to` (both included) of every series and
// workstation, by bill number as text or newest first by client name.
BillRegisterList DisplaySales(Connection& c, BillRegisterKind kind, const QDate& from, const QDate& to, bool byBillNo);

// The status a double click gives: "N" for "Y", "Y" for "N", "N" for anything else.
QString nextBillStatus(const QString& current);
// Stores a sales bill's status.
void setSalesBillStatus(Connection& c, int refNo, const QString& status);
// A sales bill's status as stored; none when there is no such bill.
std::optional<QString> salesBillStatus(Connection& c, int refNo);

// The reprint file in the reports folder.
QString reprintPath();
// Writes the reprint of listed bill `row` of `list` ("PrhBill.txt"), its
// lines read by the bill's reference, sets the report variables (width 79)
// and returns the file's path. Throws PrintFileError.
QString writeBillReprint(Connection& c, const BillRegisterList& list, int row);

}  // namespace kovra
