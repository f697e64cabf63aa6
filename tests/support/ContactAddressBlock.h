#pragma once
// The address block an address-book row keeps (its AddrFull), as SQL over
// the row: the name and address lines not blank, each ended by a carriage
// return, one more return for each blank line and one besides, then the
// pin after "Pin : " when there is one. The walk's rules over the address
// book hold every row to it.

#include <QString>

namespace kovra::test {

inline QString contactAddressBlockSql()
{
    QString blanks, lines;
    for (const char* c : {"Name", "Add1", "Add2", "City", "District"}) {
        const QString blank = QStringLiteral("trim(COALESCE(%1, '')) = ''").arg(QString::fromLatin1(c));
        lines += QStringLiteral("CASE WHEN %1 THEN '' ELSE %2 || '\r' END || ").arg(blank, QString::fromLatin1(c));
        blanks += QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END + ").arg(blank);
    }
    return QStringLiteral("%1substr('\r\r\r\r\r\r', 1, %2 1) || CASE WHEN trim(COALESCE(Pin, '')) = '' THEN '' "
                          "ELSE 'Pin : ' || Pin END")
        .arg(lines, blanks);
}

}  // namespace kovra::test
