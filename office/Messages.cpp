#include "Messages.h"

#include "DataAccess.h"
#include "Database.h"
#include "LoginState.h"
#include "PrintFile.h"
#include "TextFormat.h"
#include "TextReport.h"
#include "Wrappers.h"

namespace kovra {

namespace {

constexpr int kLetterWidth = 80;

void insertMessage(Connection& c, qint64 refNo, const QString& occasion, const QString& message)
{
    c.exec(QStringLiteral("INSERT INTO Message_Mst (RefNo, Occassion, Message) VALUES (?, ?, ?)"),
           {refNo, occasion.trimmed(), message.trimmed()});
}

}  // namespace

qint64 NextMessageRefNo(Connection& c)
{
    return GetNextNo(c, QStringLiteral("SELECT MAX(RefNo) FROM Message_Mst"));
}

qint64 AddMessage(Connection& c, const QString& occasion, const QString& message)
{
    WriteTransaction t(c);
    const qint64 refNo = NextMessageRefNo(c);
    insertMessage(c, refNo, occasion, message);
    t.commit();
    return refNo;
}

void ReplaceMessage(Connection& c, qint64 refNo, const QString& occasion, const QString& message)
{
    WriteTransaction t(c);
    DeleteMessage(c, refNo);
    insertMessage(c, refNo, occasion, message);
    t.commit();
}

qint64 DeleteMessage(Connection& c, qint64 refNo)
{
    // A transaction of its own (joined by a replace), so a screen holding
    // the message it opened (HoldOnNextWrite) checks it there.
    WriteTransaction t(c);
    const qint64 n = c.affected(QStringLiteral("DELETE FROM Message_Mst WHERE RefNo = ?"), {refNo});
    t.commit();
    return n;
}

QString WriteLetters(Connection& c, const QString& section, const QString& occasion, const QString& message)
{
    const QString path = reportFilePath(QStringLiteral("Mail.txt"));
    PrintFileWriter out(path);
    out.writeLine(ReverseFeedCode());
    RecordSet r;
    r.open(c,
           QStringLiteral("SELECT * FROM Contacts WHERE ") + c.dialect().equalsNoCase(QStringLiteral("Section")) +
               QStringLiteral(" ORDER BY Id"),
           {section.trimmed()});
    // Letters are free text in a Latin-1 print file: the rupee sign, dashes
    // and curly quotes print as that code page can show them, never as "?",
    // in the letterhead as in the letter.
    QString body = LatinPrintable(message.trimmed());
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(u'\r', u'\n');
    for (; !r.eof(); r.moveNext()) {
        for (const QString& line : {CmpName, CmpAdd1, CmpAdd2, CmpAdd3})
            out.writeLine(CenterText(LatinPrintableLine(line), kLetterWidth));
        out.writeLine(QString());
        // Stored, perhaps imported, addresses: no control character reaches the printer.
        for (const char* column : {"Name", "Add1", "Add2", "City", "District", "State"})
            out.writeLine(LatinPrintableLine(r.text(QLatin1String(column))).trimmed());
        for (int i = 0; i < 3; ++i)
            out.writeLine(QString());
        out.writeLine(CenterText(LatinPrintableLine(occasion.trimmed()), kLetterWidth));
        out.writeLine(QString());
        out.writeLine(QString());
        for (const QString& line : body.split(u'\n'))
            out.writeLine(line);
        out.writeLine(QString());
        out.writeLine(QString());
        out.writeLine(PrnFormFeed);
    }
    out.commit();
    RptFile = path;
    return path;
}

}  // namespace kovra
