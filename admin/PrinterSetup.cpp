/*
 * Moves the company's printing settings between the single Rm_PrinterSetup row and this
 * workstation's settings file. Loading fills a PrinterSetup from the row and falls back to the
 * struct's defaults. Saving replaces the row in a transaction, then sets KotPrinterOn and writes
 * the workstation's keys, and finishes with InitGlobals so the program-wide values follow both.
 * resetSeparateBots stands apart from the setup row and only updates item counters for measures 1
 * to 9.
 */
#include "PrinterSetup.h"

#include "DataAccess.h"
#include "Database.h"
#include "LoginState.h"
#include "RegSettings.h"

namespace kovra {

namespace {

const QString kPrePrint = QStringLiteral("PREPRINT");
const QString kNormalPrint = QStringLiteral("NORMALPRINT");

// A settings-file key is RegSettings::VelmoraKey followed by the given name, such as
// "FormSize/Height".
QString velmora(const char* name) { return RegSettings::VelmoraKey + QLatin1String(name); }

QString yesNo(bool b) { return b ? QStringLiteral("Y") : QStringLiteral("N"); }

// An unchosen option binds a null string so the column stays null; Yes binds "PREPRINT" and No
// binds "NORMALPRINT".
QVariant printMode(const std::optional<bool>& preprint)
{
    if (!preprint)
        return QVariant(QMetaType::fromType<QString>());
    return *preprint ? kPrePrint : kNormalPrint;
}

}  // namespace

PrinterSetup loadPrinterSetup()
{
    PrinterSetup p;
    try {
        RecordSet r;
        if (!r.open(Cn(), QStringLiteral("SELECT * FROM Rm_PrinterSetup")))
            return p;
        const QString sales = r.text(QStringLiteral("Rm_SlsPrint"));
        // Any other value, a null one included, leaves roomPrePrint unset instead of reading it as
        // No.
        if (sales == kPrePrint || sales == kNormalPrint)
            p.roomPrePrint = sales == kPrePrint;
        p.purchasePrePrint = r.text(QStringLiteral("Rm_PrhPrint")) == kPrePrint;
        p.graceTime = ValD(r.value(QStringLiteral("Rm_GTime"))).toString();
        p.luxuryTax1 = r.amount(QStringLiteral("Rm_LxTax1"));
        p.luxuryTax2 = r.amount(QStringLiteral("Rm_LxTax2"));
        p.stValue = r.amount(QStringLiteral("Rm_StValue"));
        p.linesPerPage = r.number(QStringLiteral("Rm_LinePerPage"));
        // Any value but "Y" loads as No, so a loaded setup always holds a sales choice.
        p.salesPrePrint = r.text(QStringLiteral("Rm_BillPrePrint")) == u"Y";
        p.toKotPrinter = r.text(QStringLiteral("Rm_ToKotPrinter")) == u"Y";
        p.kotPrinter = r.text(QStringLiteral("Rm_KotPrinterName"));
        p.defaultPrinter = r.text(QStringLiteral("Rm_DefaultPrinterName"));
        p.linesBeforeOt = r.number(QStringLiteral("Rm_BlBo"));
        p.linesAfterOt = r.number(QStringLiteral("Rm_BlAo"));
        p.linesBeforeBill = r.number(QStringLiteral("Rm_BlBb"));
        p.linesAfterBill = r.number(QStringLiteral("Rm_BlAb"));
        p.reverseLineFeed = r.text(QStringLiteral("Rm_Rlf")) == u"Y";
    } catch (const DbError&) {
    }
    return p;
}

bool formSizeTooLarge(const WorkstationPrinting& w)
{
    // Either percentage above 15 trips the warning: a height of 15 passes, and 15.5 warns.
    const Decimal limit(15);
    return w.heightPct > limit || w.widthPct > limit;
}

int proposeBlankLines(BlankLinesBox box, bool reverseLineFeed)
{
    switch (box) {
    case BlankLinesBox::BeforeOrder: return 7;
    case BlankLinesBox::AfterOrder: return reverseLineFeed ? 4 : 6;
    case BlankLinesBox::AfterBill: return reverseLineFeed ? 12 : 9;
    case BlankLinesBox::BeforeBill: return 0;
    }
    // Reached only by a value outside the four boxes, since the switch has no default.
    return 0;
}

void savePrinterSetup(const PrinterSetup& p, const WorkstationPrinting& w, const PrinterSetup* shown)
{
    {
        Connection& c = Cn();
        WriteTransaction tx(c);
        c.exec(QStringLiteral("DELETE FROM Rm_PrinterSetup"));
        // Rm_EBed is fixed at 'Y' and Rm_LxTax3 at 0 in the text, so 17 values bind 19 columns.
        // Rm_Bill tests whether the option is set, not whether it is Yes: either choice stores
        // "ROOMBILL", and only no choice leaves it null.
        c.exec(QStringLiteral("INSERT INTO Rm_PrinterSetup (Rm_Bill, Rm_SlsPrint, Rm_PrhPrint, Rm_GTime, Rm_EBed, "
                              "Rm_LxTax1, Rm_LxTax2, Rm_LxTax3, Rm_StValue, Rm_LinePerPage, Rm_ToKotPrinter, "
                              "Rm_BillPrePrint, Rm_KotPrinterName, Rm_DefaultPrinterName, Rm_BlBo, Rm_BlAo, Rm_BlBb, "
                              "Rm_BlAb, Rm_Rlf) VALUES (?, ?, ?, ?, 'Y', ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {p.salesPrePrint ? QVariant(QStringLiteral("ROOMBILL")) : QVariant(QMetaType::fromType<QString>()),
                printMode(p.salesPrePrint), p.purchasePrePrint ? kPrePrint : kNormalPrint, p.graceTime.trimmed(),
                p.luxuryTax1.toDb(), p.luxuryTax2.toDb(), p.stValue.toDb(), p.linesPerPage, yesNo(p.toKotPrinter),
                yesNo(p.salesPrePrint.value_or(false)), p.kotPrinter, p.defaultPrinter, p.linesBeforeOt,
                p.linesAfterOt, p.linesBeforeBill, p.linesAfterBill, yesNo(p.reverseLineFeed)});
        tx.commit();
    }
    // Set once the row is committed and before any settings-file write, so a throw from those
    // writes still leaves this value matching the row.
    KotPrinterOn = p.toKotPrinter;

    // Without `shown` every key is written. With it, a change to the default printer alone leaves
    // the second-printer keys untouched. A switched-on second printer with a blank name stores "0"
    // and keeps the old name key.
    if (!shown || shown->toKotPrinter != p.toKotPrinter || shown->kotPrinter != p.kotPrinter) {
        if (!p.kotPrinter.trimmed().isEmpty() && p.toKotPrinter) {
            RegSettings::setValue(velmora("Printer Setup/ToKotPrinter"), QStringLiteral("1"));
            RegSettings::setValue(velmora("Printer Setup/KotPrinterName"), p.kotPrinter);
        } else {
            RegSettings::setValue(velmora("Printer Setup/ToKotPrinter"), QStringLiteral("0"));
        }
    }
    if (!shown || shown->defaultPrinter.trimmed() != p.defaultPrinter.trimmed())
        RegSettings::setValue(velmora("Printer Setup/DefaultPrinterName"), p.defaultPrinter.trimmed());

    const QString site = w.site.trimmed();
    if (site.isEmpty()) {
        for (const char* key : {"Counter/CounterName", "Counter/TblRestFrom", "Counter/TblRestTo"})
            RegSettings::remove(velmora(key));
    } else {
        // The site list keeps no table range, so a counter keeps the one it has.
        RecordSet r;
        // A site missing from Site_Mst leaves both the stored counter name and RestCounterName as
        // they were.
        if (r.open(Cn(), QStringLiteral("SELECT St_Name FROM Site_Mst WHERE St_Name = ?"), {site})) {
            RegSettings::setValue(velmora("Counter/CounterName"), site);
            RestCounterName = site;
        }
    }

    const struct { const char* key; Decimal pct; } sizes[] = {
        {"FormSize/Height", w.heightPct},
        {"FormSize/Width", w.widthPct},
    };
    for (const auto& s : sizes) {
        // A percentage of 0 or below removes the key rather than storing it.
        if (s.pct > Decimal())
            RegSettings::setValue(velmora(s.key), s.pct.toString());
        else
            RegSettings::remove(velmora(s.key));
    }

    InitGlobals();
}

bool resetSeparateBots()
{
    try {
        Connection& c = Cn();
        WriteTransaction tx(c);
        // The measure codes are bound as the texts "1" to "9". A failing statement leaves before
        // the commit, and the function returns false.
        for (int msr = 1; msr <= 9; ++msr) {
            c.exec(QStringLiteral("UPDATE Itm_Rate SET Itr_Counter = '1' WHERE Itr_Msr = ?"), {QString::number(msr)});
            c.exec(QStringLiteral("UPDATE Its_Name SET Itn_Tick = '1' WHERE Itn_Msr = ?"), {QString::number(msr)});
        }
        tx.commit();
        return true;
    } catch (const DbError&) {
        return false;
    }
}

}  // namespace kovra
