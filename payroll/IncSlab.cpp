/*
 * Keeps the income-tax slabs of Inc_Slab. SaveIncSlab builds a row from the public fields, refuses
 * an empty name, then in one transaction holds an edit to the slab as opened, checks the name's
 * form and that no other slab has it, and only then updates or inserts and logs. DeleteIncSlab
 * holds and deletes in the same way, load reads one slab, and WriteSlabList prints all of them to
 * a text file.
 */
#include "IncSlab.h"

#include "DataAccess.h"
#include "NameAtSave.h"
#include "Database.h"
#include "OpenedDocument.h"
#include "SheetSave.h"
#include "TableRows.h"
#include "TextFormat.h"
#include "TextReport.h"
#include "User.h"

#include <optional>

namespace kovra {

int sp_insert_Inc_Slab(Connection& c, const IncSlabRow& row)
{
    // The key is drawn under this transaction's lock, so two inserts do not take one number.
    WriteTransaction tx(c);
    const int key = int(GetNextNo(c, QStringLiteral("SELECT MAX(Inc_Refno) FROM Inc_Slab")));
    c.exec(QStringLiteral("INSERT INTO Inc_Slab (Inc_Refno, Inc_Slab, Inc_Range1, Inc_Range2, Inc_Tax) VALUES (?, ?, ?, ?, ?)"),
           {key, row.slab, row.range1.toDb(), row.range2.toDb(), row.tax.toDb()});
    tx.commit();
    return key;
}

void sp_update_Inc_Slab(Connection& c, const IncSlabRow& row)
{
    payroll::updateOpened(c, QStringLiteral("UPDATE Inc_Slab SET Inc_Slab = ?, Inc_Range1 = ?, Inc_Range2 = ?, Inc_Tax = ? WHERE Inc_Refno = ?"),
           {row.slab, row.range1.toDb(), row.range2.toDb(), row.tax.toDb(), row.refNo});
}

void sp_delete_Inc_Slab(Connection& c, int refNo)
{
    c.exec(QStringLiteral("DELETE FROM Inc_Slab WHERE Inc_Refno = ?"), {refNo});
}

DocumentKind IncSlab::document() { return recordKind(QStringLiteral("Slab"), QStringLiteral("Inc_Slab"), QStringLiteral("Inc_Refno")); }

const QString IncSlab::SlabTaken = QStringLiteral("Slab Already Exists");
const QString IncSlab::NoSlabName = QStringLiteral("Cannot Save!... Enter All Fields");

int IncSlab::SaveIncSlab(const OpenedDocument& opened)
{
    // Trimmed before every check, so a name of blanks alone is refused and " Tax A " is stored as
    // "Tax A".
    const IncSlabRow row{IncRefno, IncSlabName.trimmed(), IncRange1, IncRange2, IncTax};
    if (row.slab.isEmpty())
        throw DbError(NoSlabName);
    int key = IncRefno;
    // c_ when one was given at construction; the static members always use Cn().
    Connection& c = c_ ? *c_ : Cn();
    {
        WriteTransaction tx(c);
        // Held first: a slab changed or deleted since it was opened is refused before its name is
        // looked at.
        if (IncRefno != 0)
            holdDocument(c, document(), IncRefno, opened);
        // A name in a form no window takes (a non-breaking blank, two
        // blanks together) would be a second slab that reads as another.
        if (const QString form = NameFormRefusal(c, QStringLiteral("Inc_Slab"), QStringLiteral("Inc_Slab"),
                                                 QStringLiteral("Inc_Refno"), row.slab,
                                                 IncRefno != 0 ? QVariant(IncRefno) : QVariant());
            !form.isEmpty())
            throw DbError(form);
        payroll::refuseTakenKey(c, QStringLiteral("Inc_Slab"), [&] {
            // IncRefno is passed so the slab being edited is not counted as another with its name;
            // a new slab passes 0.
            return kovra::NameTaken(c, QStringLiteral("Inc_Slab"), QStringLiteral("Inc_Slab"), QStringLiteral("Inc_Refno"),
                                    row.slab, IncRefno)
                       ? SlabTaken
                       : QString();
        });
        // Reached only when every check passed; IncRefno still holds the value the save began
        // with.
        if (IncRefno != 0)
            sp_update_Inc_Slab(c, row);
        else
            key = sp_insert_Inc_Slab(c, row);
        CurrentUser().UserActivity(IncRefno != 0 ? QStringLiteral("Edit Inc Slab") : QStringLiteral("New Inc Slab"),
                                   row.slab);
        tx.commit();
    }
    // Cleared only after the commit; a refusal throws first and leaves IncRefno as it was.
    IncRefno = 0;
    return key;
}

void IncSlab::DeleteIncSlab(int refNo, const OpenedDocument& opened)
{
    WriteTransaction tx(Cn());
    // Held as a delete, so a slab changed or deleted since it was opened is not removed.
    holdDocument(Cn(), document(), refNo, opened, DocumentAction::Delete);
    sp_delete_Inc_Slab(Cn(), refNo);
    tx.commit();
}

std::optional<IncSlabRow> IncSlab::load(int refNo)
{
    RecordSet r;
    if (!r.open(Cn(), QStringLiteral("SELECT * FROM Inc_Slab WHERE Inc_Refno = ?"), {refNo}))
        return std::nullopt;
    return IncSlabRow{refNo, r.text(QStringLiteral("Inc_Slab")), r.amount(QStringLiteral("Inc_Range1")),
                      r.amount(QStringLiteral("Inc_Range2")), r.amount(QStringLiteral("Inc_Tax"))};
}

bool IncSlab::WriteSlabList()
{
    TextReport rpt(QStringLiteral("IncTax.txt"));
    rpt.writeLine(QString(QChar(27)) + QChar(18));
    rpt.writeLine(CenterText(QStringLiteral("Income Tax Slab Details"), 80));
    rpt.writeLine(CenterText(QStringLiteral("-----------------------"), 80));
    rpt.writeLine(QString());
    const auto line = [](const QString& no, bool head, const QString& slab, const QString& lower, const QString& upper,
                         const QString& tax) {
        // Field widths 4 + 1 + 20 + 2 + 15 + 1 + 15 + 1 + 15 = 74 fit inside the 80-column dash
        // lines; the serial field alone gets the opposite third FixWidth argument for the heading
        // than for the numbers.
        return FixWidth(no, 4, !head) + u' ' + FixWidth(slab, 20) + QStringLiteral("  ")
               + FixWidth(lower, 15, true) + u' ' + FixWidth(upper, 15, true) + u' ' + FixWidth(tax, 15, true);
    };
    rpt.writeLine(line(QStringLiteral("SlNo"), true, QStringLiteral("Slab"), QStringLiteral("Lower Range"),
                       QStringLiteral("Upper Range"), QStringLiteral("Tax")));
    rpt.writeLine(DashLine(80));
    rpt.writeLine(QString());
    RecordSet r;
    // No slab: the heads and the first dash line are already in the file, which is closed before
    // false is returned.
    if (!r.open(Cn(), QStringLiteral("SELECT * FROM Inc_Slab ORDER BY Inc_Slab, Inc_Refno"))) {
        rpt.close();
        return false;
    }
    int n = 0;
    // By name, then by key for equal names; n numbers the lines from 1.
    for (; !r.eof(); r.moveNext())
        rpt.writeLine(line(QString::number(++n), false, r.text(QStringLiteral("Inc_Slab")).trimmed(),
                           FormatAmount(r.amount(QStringLiteral("Inc_Range1"))),
                           FormatAmount(r.amount(QStringLiteral("Inc_Range2"))),
                           FormatAmount(r.amount(QStringLiteral("Inc_Tax")))));
    rpt.writeLine(DashLine(80));
    rpt.close();
    return true;
}

}  // namespace kovra
