/*
 * Keeps service calls (job cards) in the ServiceCall table, checks their job card numbers and
 * writes three print files. A job card number is text, and two numbers count as the same when they
 * match without blanks and leading zeros, so "007" and "7" clash. This holds both when proposing
 * the next number and when checking whether another call holds one. SaveServiceCall validates the
 * number and the amounts before opening a transaction. Under the numbering lock it then draws the
 * numbers, checks uniqueness again, and inserts or updates the twenty data columns. The job card
 * and the two registers are text files in the reports folder, and each one leaves its path in
 * RptFile.
 */
#include "ServiceCalls.h"
#include "PrintAmount.h"

#include "DataAccess.h"
#include "NameAtSave.h"
#include "Database.h"
#include "LoginState.h"
#include "PrintFile.h"
#include "TextFormat.h"
#include "TextReport.h"

#include <QSqlQuery>
#include <algorithm>

namespace kovra::office {

namespace {

const QString kNextRefNo = QStringLiteral("SELECT MAX(Sc_Refno) FROM ServiceCall");
const QString kDate = QStringLiteral("dd/MM/yyyy");
const QString kShortDate = QStringLiteral("dd/MM/yy");
constexpr int kCardWidth = 58;

QVariant dateOrNull(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// The order must match kColumns exactly, because both the INSERT and the UPDATE bind these values
// by position. Invalid dates go as null values.
QVariantList columnValues(const ServiceCall& k)
{
    return {k.Sc_No,          dateOrNull(k.Sc_CallDate), k.Sc_Section,    k.Sc_Name,         k.Sc_Add1,
            k.Sc_Add2,        k.Sc_Add3,                 k.Sc_phone,      k.Sc_Mob,          k.Sc_Amc,
            k.Sc_Complent,    k.Sc_Item,                 k.Sc_Narration,  k.Sc_Engeneerid,   k.Sc_EngeneerName,
            QVariant::fromValue(k.Sc_SerExpence),        QVariant::fromValue(k.Sc_SerCharge),
            dateOrNull(k.Sc_FinshDate),                  dateOrNull(k.Sc_SaleDate),          k.Sc_Status};
}

// The UPDATE builds its SET list from this same text, so a column added here also needs its value
// at the same place in columnValues.
const QString kColumns = QStringLiteral(
    "Sc_No, Sc_CallDate, Sc_Section, Sc_Name, Sc_Add1, Sc_Add2, Sc_Add3, Sc_phone, Sc_Mob, Sc_Amc, Sc_Complent, "
    "Sc_Item, Sc_Narration, Sc_Engeneerid, Sc_EngeneerName, Sc_SerExpence, Sc_SerCharge, Sc_FinshDate, "
    "Sc_SaleDate, Sc_Status");

// Texts placed at 1-based columns on one line; a text that runs into the
// next column is followed by one blank.
QString atColumns(std::initializer_list<std::pair<int, QString>> pieces)
{
    QString line;
    for (const auto& [column, text] : pieces) {
        // Example: {{1,"ab"},{5,"cd"}} pads "ab" to four characters and gives "ab  cd", with "cd"
        // at column 5. With {{1,"abcdef"},{5,"x"}} the line is already past column 4, so the
        // result is "abcdef x".
        if (line.size() < column - 1)
            line = line.leftJustified(column - 1);
        else if (!line.isEmpty())
            line += u' ';
        line += text;
    }
    return line;
}

}  // namespace

namespace {

bool allDigits(const QString& t)
{
    // An empty text is not all digits. Only the ASCII digits 0 to 9 count, so a sign, a space or a
    // decimal point makes the text fail.
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

// The number without its blanks and leading zeros: the text two numbers
// alike share ("07" and "7"; a number with letters keeps them).
QString significant(const QString& number)
{
    QString t = number.trimmed();
    qsizetype zeros = 0;
    while (zeros < t.size() && t[zeros] == u'0')
        ++zeros;
    // Zeros alone give an empty text, for example "000" gives "", which is what JobCardNoBlank
    // relies on.
    return t.mid(zeros);
}

}  // namespace

// Scans every stored number and skips those with letters and those longer than JobCardNoDigits
// significant digits. Example: "0007", "12" and "A5" give 12, so the result is 13. With no usable
// number the result is 1. Only SaveServiceCall's call runs under the numbering lock, so the result
// is otherwise a preview.
qint64 ProposedJobCardNo(Connection& c)
{
    qint64 largest = 0;
    QSqlQuery q = c.exec(QStringLiteral("SELECT Sc_No FROM ServiceCall"));
    while (q.next()) {
        const QString n = q.value(0).toString().trimmed();
        if (allDigits(n) && significant(n).size() <= JobCardNoDigits)
            largest = std::max(largest, n.toLongLong());
    }
    return largest + 1;
}

const QString JobCardNoTakenText = QStringLiteral("Job Card No. Already Exists");
const QString JobCardNoTooLongText = QStringLiteral("Job Card No. is too long: at most 18 digits");
const QString JobCardNoInvalidText = QStringLiteral("Invalid Job Card No.");
const QString ServiceAmountRefusedText = QStringLiteral("Invalid Amount");

bool JobCardNoTooLong(const QString& number)
{
    // Only an all-digit number can be too long, and leading zeros do not count: "000123" has three
    // significant digits.
    const QString t = number.trimmed();
    return allDigits(t) && significant(t).size() > JobCardNoDigits;
}

bool JobCardNoBlank(const QString& number)
{
    const QString t = number.trimmed();
    // "", "   " and "000" are blank. "0A" is not blank, because letters make it a number that is
    // not all digits.
    return t.isEmpty() || (allDigits(t) && significant(t).isEmpty());
}

QString JobCardNoRefusal(const QString& number, bool adding)
{
    // The length check applies both to adds and to changes. Letters are refused only when adding,
    // and an empty number passes here for SaveServiceCall to judge.
    if (JobCardNoTooLong(number))
        return JobCardNoTooLongText;
    // A change keeps the number its call was stored under.
    const QString t = number.trimmed();
    if (adding && !t.isEmpty() && !allDigits(t))
        return JobCardNoInvalidText;
    return {};
}

bool JobCardNoTaken(Connection& c, const QString& number, qint64 refNo)
{
    // Both sides are compared without blanks and leading zeros, matching significant(). A refNo of
    // 0, a call not yet stored, is passed as a null value instead of a number.
    return KeyHeldByAnother(c, QStringLiteral("ServiceCall"), QStringLiteral("Sc_Refno"),
                            QStringLiteral("ltrim(TRIM(Sc_No), '0') = ?"), {significant(number)},
                            refNo != 0 ? QVariant(refNo) : QVariant());
}

// Returns false only when a change finds no row with k.Sc_Refno. Every refusal is thrown as
// DbError with one of the texts above.
bool SaveServiceCall(Connection& c, ServiceCall& k, bool adding, bool drawJobCardNo)
{
    // A number drawn here is a whole number whatever was proposed.
    if (const QString refusal = JobCardNoRefusal(k.Sc_No, adding && !drawJobCardNo); !refusal.isEmpty())
        throw DbError(refusal);
    // No number (nothing, or zeros alone) names no call: the window saves
    // nothing then, and the save stores no call under it.
    if (!(adding && drawJobCardNo) && JobCardNoBlank(k.Sc_No))
        throw DbError(JobCardNoInvalidText);
    // Negative amounts are refused before any transaction is opened; zero is allowed.
    if (k.Sc_SerExpence < Decimal() || k.Sc_SerCharge < Decimal())
        throw DbError(ServiceAmountRefusedText);
    WriteTransaction t(c);
    if (adding) {
        // From here on, an add has written the drawn numbers into `k`, and they stay there even
        // when the uniqueness check below throws.
        k.Sc_Refno = GetNextNo(c, kNextRefNo);  // takes the lock the job card number is drawn under too
        if (drawJobCardNo)
            k.Sc_No = QString::number(ProposedJobCardNo(c));
    } else {
        t.lock(QStringLiteral("next:servicecall"));  // the lock a new call's numbers are drawn under
    }
    // Checked again under that lock: a number saved on another workstation
    // since the screen looked counts.
    if (JobCardNoTaken(c, k.Sc_No, k.Sc_Refno))
        throw DbError(JobCardNoTakenText);
    // For an add, the reference number is put first to match the column list of the INSERT.
    QVariantList values = columnValues(k);
    if (adding) {
        values.prepend(k.Sc_Refno);
        c.exec(QStringLiteral("INSERT INTO ServiceCall (Sc_Refno, ") + kColumns +
                   QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               values);
    } else {
        QString set = kColumns;
        // Example: "Sc_No, Sc_CallDate, …, Sc_Status" becomes "Sc_No = ?, Sc_CallDate = ?, …,
        // Sc_Status". The final " = ?" is appended below, and the reference number appended last
        // binds to the WHERE clause.
        set.replace(QStringLiteral(","), QStringLiteral(" = ?,"));
        values << k.Sc_Refno;
        // No row was updated, so the call is gone: the function returns before commit.
        if (c.affected(QStringLiteral("UPDATE ServiceCall SET ") + set + QStringLiteral(" = ? WHERE Sc_Refno = ?"),
                       values) == 0)
            return false;
    }
    t.commit();
    return true;
}

bool DeleteServiceCall(Connection& c, qint64 refNo)
{
    WriteTransaction t(c);
    // Returns false when no row had that reference number.
    const bool gone = c.affected(QStringLiteral("DELETE FROM ServiceCall WHERE Sc_Refno = ?"), {refNo}) > 0;
    t.commit();
    return gone;
}

bool GetServiceCall(Connection& c, qint64 refNo, ServiceCall& k)
{
    RecordSet r;
    // When there is no row, the function returns at once and `k` keeps every value it had.
    if (!r.open(c, QStringLiteral("SELECT * FROM ServiceCall WHERE Sc_Refno = ?"), {refNo}))
        return false;
    const auto text = [&r](const char* column) { return r.text(QLatin1String(column)); };
    k.Sc_Refno = r.number(QStringLiteral("Sc_Refno"));
    k.Sc_No = text("Sc_No");
    k.Sc_CallDate = r.date(QStringLiteral("Sc_CallDate"));
    k.Sc_Section = text("Sc_Section");
    k.Sc_Name = text("Sc_Name");
    k.Sc_Add1 = text("Sc_Add1");
    k.Sc_Add2 = text("Sc_Add2");
    k.Sc_Add3 = text("Sc_Add3");
    k.Sc_phone = text("Sc_phone");
    k.Sc_Mob = text("Sc_Mob");
    k.Sc_Amc = text("Sc_Amc");
    k.Sc_Complent = text("Sc_Complent");
    k.Sc_Item = text("Sc_Item");
    k.Sc_Narration = text("Sc_Narration");
    k.Sc_Engeneerid = text("Sc_Engeneerid");
    k.Sc_EngeneerName = text("Sc_EngeneerName");
    k.Sc_SerExpence = r.amount(QStringLiteral("Sc_SerExpence"));
    k.Sc_SerCharge = r.amount(QStringLiteral("Sc_SerCharge"));
    k.Sc_FinshDate = r.date(QStringLiteral("Sc_FinshDate"));
    k.Sc_SaleDate = r.date(QStringLiteral("Sc_SaleDate"));
    k.Sc_Status = text("Sc_Status");
    return true;
}

ListQuery ServiceCallListQuery(Connection& c, bool byNumber, const QString& typed)
{
    const QString column = byNumber ? QStringLiteral("Sc_No") : QStringLiteral("Sc_Name");
    return {QStringLiteral("SELECT Sc_No AS \"CALL NO\", Sc_Name AS \"NAME\", Sc_Add1 AS \"ADDRESS\", Sc_Refno "
                           "FROM ServiceCall WHERE ") +
                c.dialect().likeNoCase(column) + QStringLiteral(" ORDER BY ") + column + QStringLiteral(", Sc_Refno"),
            {LikePrefix(typed.trimmed())}};
}

ListQuery ServiceItemListQuery(Connection& c, const QString& typed)
{
    return {QStringLiteral("SELECT Itm_Name AS \"iTEM NAME\", Itm_Code FROM Itm_Mst WHERE ") +
                c.dialect().likeNoCase(QStringLiteral("Itm_Name")) + QStringLiteral(" ORDER BY Itm_Name"),
            {LikePrefix(typed.trimmed())}};
}

QString WriteJobCard(const JobCard& k)
{
    const QString esc(QChar(27));
    // RptFile points at the path as soon as the writer exists, before any line is written.
    PrintFileWriter out(reportFilePath(QStringLiteral("Service.txt")));
    RptFile = out.path();
    // The card is a Latin-1 print file: the rupee sign, dashes and curly
    // quotes typed into a call print as that code page shows them, never "?".
    const auto line = [&out](const QString& text = {}) { out.writeLine(LatinPrintable(text)); };
    const auto centred = [&line](const QString& text) { line(CenterText(text, kCardWidth)); };
    // Double-width company name on ESC/P printers.
    line(esc + QStringLiteral("W1") + CenterText(CmpName, 29) + esc + QStringLiteral("W0"));
    for (const QString& l : {CmpAdd1, CmpAdd2, CmpAdd3, CmpPh1, CmpMobile})
        centred(l);
    line();
    // The number is placed at column 30, "Date: " at column 40 and the date text at column 48.
    line(atColumns({{1, QStringLiteral("job card no             : ")},
                    {30, k.callNo},
                    {40, QStringLiteral("Date: ")},
                    {48, k.callDate}}));
    line();
    line(atColumns({{1, QStringLiteral("Received From           : ")}, {30, k.name}}));
    line(atColumns({{1, QStringLiteral("  ")}, {30, k.add1}}));
    line(atColumns({{1, QStringLiteral("  ")}, {30, k.add2}}));
    line(atColumns({{1, QStringLiteral("Phone                   :")}, {30, k.phone}}));
    line();
    line(atColumns({{1, QStringLiteral("Accessories Received    : ")}, {30, k.item}}));
    // The boxes' texts compared as they stand, as the sale line always was.
    if (k.callDate < k.saleDate)
        line(atColumns({{1, QStringLiteral("SL.No                   : ")},
                        {30, QStringLiteral("Date of sale: ")},
                        {48, k.saleDate}}));
    line(atColumns({{1, QStringLiteral("Complaints              : ")}, {30, k.complaint}}));
    line();
    line(atColumns({{1, QStringLiteral("Special Instructions    : ")}, {30, k.narration}}));
    line();
    line(atColumns({{1, QStringLiteral("Approximate Date of delivery  :..............")},
                    {48, QStringLiteral("After 3 pm")}}));
    line();
    line(atColumns({{1, QStringLiteral("Carry Out necessary ")}, {40, QStringLiteral("For ") + CmpName}}));
    line(QStringLiteral("repairs changing defective parts"));
    for (int i = 0; i < 3; ++i)
        line();
    line(QStringLiteral("Customer 's Signature"));
    line();
    line();
    for (const char* t : {"IMPORTANT", "THIS CARD SHOULD BE PRODUCED", "AT THE TIME OF DELIVERY"})
        centred(QString::fromLatin1(t));
    line();
    centred(QStringLiteral("After Service Goods will be take back within "));
    centred(QStringLiteral("3 months from the date of submit"));
    line();
    line();
    line(atColumns({{1, QStringLiteral("Received the above article ")},
                    {30, QStringLiteral("Delivered the above articles ")}}));
    line(atColumns({{1, QStringLiteral("in good condition          ")},
                    {30, QStringLiteral("           in good condition")}}));
    line();
    line(QStringLiteral("Signature  :"));
    line(atColumns({{1, QStringLiteral("Date       :")}, {48, QStringLiteral("In. Charge")}}));
    for (int i = 0; i < 11; ++i)
        line();
    out.commit();
    return out.path();
}

QString WritePendingRegister(Connection& c)
{
    RecordSet r;
    // Only calls with status 'N' are listed, by finish date and then by number. When the query
    // finds no row, the report has only its blank line, the dash line and the closing line.
    const bool any = r.open(c, QStringLiteral("SELECT * FROM ServiceCall WHERE Sc_Status = 'N' "
                                              "ORDER BY Sc_FinshDate, Sc_No"));
    // Uses the same file name as the service register, so each report replaces the other's file.
    TextReport rpt(QStringLiteral("Pentind.txt"));
    RptWidth = 85;
    RptTitle = CenterText(QStringLiteral("Call Pending Register   "), 79);
    RptColHead = FixWidth(QStringLiteral("No"), 5) + FixWidth(QStringLiteral("callDate"), 13) +
                 FixWidth(QStringLiteral("Name"), 12) + FixWidth(QStringLiteral("AMC"), 3) +
                 FixWidth(QStringLiteral("Item"), 30) + FixWidth(QStringLiteral("Complent"), 15) +
                 FixWidth(QStringLiteral("Delivery Dt."), 15);
    rpt.RptPrintLine(QString());
    // The loop checks `any` first, so a set that found no row is never stepped through.
    for (; any && !r.eof(); r.moveNext()) {
        const QString complaint = r.text(QStringLiteral("Sc_Complent"));
        rpt.RptPrintLine(FixWidth(r.text(QStringLiteral("Sc_No")), 5) +
                         FixWidth(r.date(QStringLiteral("Sc_CallDate")).toString(kShortDate), 13) +
                         FixWidth(r.text(QStringLiteral("Sc_Name")).trimmed(), 12) +
                         FixWidth(r.text(QStringLiteral("Sc_Amc")).trimmed(), 3) +
                         FixWidth(r.text(QStringLiteral("Sc_Item")), 30) +
                         FixWidth(complaint.isEmpty() ? QStringLiteral(" ") : complaint, 15) +
                         FixWidth(r.date(QStringLiteral("Sc_FinshDate")).toString(kShortDate), 13));
    }
    rpt.RptPrintLine(DashLine(79));
    rpt.RptPrintLine(QString(), true);
    rpt.close();
    // Returns the global RptFile as it stands after the report is closed.
    return RptFile;
}

QString WriteServiceRegister(Connection& c, const QDate& from, const QDate& to)
{
    RecordSet r;
    // Lists only finished calls (status 'Y') whose finish date falls between `from` and `to`, both
    // dates included, ordered by call date and number.
    const bool any = r.open(c,
                            QStringLiteral("SELECT * FROM ServiceCall WHERE Sc_Status = 'Y' AND Sc_FinshDate >= ? "
                                           "AND Sc_FinshDate <= ? ORDER BY Sc_CallDate, Sc_No"),
                            {from, to});
    TextReport rpt(QStringLiteral("Pentind.txt"));
    RptWidth = 79;
    RptTitle = CenterText(QStringLiteral("SERVICE  Register from ") + from.toString(kDate) + QStringLiteral("  And   ") +
                              to.toString(kDate) + QStringLiteral("    "),
                          79);
    RptColHead = FixWidth(QStringLiteral("No"), 7) + FixWidth(QStringLiteral("callDate"), 10) +
                 FixWidth(QStringLiteral("Name"), 14) + FixWidth(QStringLiteral("Address"), 14) +
                 FixWidth(QStringLiteral("Engeneer"), 14) + FixWidth(QStringLiteral("Expence"), 10, true) +
                 FixWidth(QStringLiteral("Charge"), 10, true);
    rpt.RptPrintLine(QString());
    // Both totals start from a default Decimal and add each row's amount as read.
    Decimal expenses, charges;
    for (; any && !r.eof(); r.moveNext()) {
        const Decimal expense = r.amount(QStringLiteral("Sc_SerExpence"));
        const Decimal charge = r.amount(QStringLiteral("Sc_SerCharge"));
        expenses += expense;
        charges += charge;
        rpt.RptPrintLine(FixWidth(r.text(QStringLiteral("Sc_No")), 7) +
                         FixWidth(r.date(QStringLiteral("Sc_CallDate")).toString(kShortDate), 10) +
                         FixWidth(r.text(QStringLiteral("Sc_Name")).trimmed(), 14) +
                         FixWidth(r.text(QStringLiteral("Sc_Add1")).trimmed(), 14) +
                         FixWidth(r.text(QStringLiteral("Sc_EngeneerName")).trimmed(), 14) +
                         PrintFigure(expense, 10) + PrintFigure(charge, 10));
    }
    rpt.RptPrintLine(DashLine(79));
    // The widths 69 and 10 match the rows' first five columns plus the expense column
    // (7+10+14+14+14+10) and then the charge column. The totals therefore end where the two amount
    // columns end.
    rpt.RptPrintLine(PrintFigure(expenses, 69) + PrintFigure(charges, 10));
    rpt.RptPrintLine(QString(), true);
    rpt.close();
    return RptFile;
}

}  // namespace kovra::office
