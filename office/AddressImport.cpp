/*
 * Turns the bytes of an address file into blocks of lines and writes each block as a new contact.
 * ParseAddressBlocks decodes the text, drops a byte order mark, unifies line ends and collects
 * trimmed lines until a "$" line closes a block; an over-long block or line yields a refusal and
 * no blocks at all. ImportAddresses parses the whole file before it writes anything, then inserts
 * every block and rebuilds its AddrFull inside one WriteTransaction.
 */
#include "AddressImport.h"

#include "Database.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace kovra {

namespace {

constexpr int kBlockLines = 10;
constexpr int kStoredLines = 5;
constexpr int kBoxLength = 40;

// The whole array is decoded as UTF-8 first; if any sequence was invalid, the bytes are read again
// as Latin-1, which maps every byte to a character and cannot fail.
QString decoded(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

}  // namespace

AddressBlocks ParseAddressBlocks(const QByteArray& bytes)
{
    AddressBlocks out;
    QString text = decoded(bytes);
    // A byte order mark would otherwise stay at the start of the first line and count toward its
    // length.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = text.split(u'\n');
    QStringList block;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i];
        const int lineNo = i + 1;
        // A "$" closes the block: a short block is padded with empty strings up to five, and a
        // longer one is cut to its first five, so block[0] to block[4] always exist for
        // ImportAddresses. For example, Name, Add1 and "$" store Name, Add1, "", "", "".
        if (line.trimmed() == QStringLiteral("$")) {
            while (block.size() < kStoredLines)
                block << QString();
            out.blocks << block.mid(0, kStoredLines);
            block.clear();
            continue;
        }
        // This is checked before the line is appended, so ten lines are allowed and an eleventh
        // line that is not "$" is refused with its own line number.
        if (block.size() == kBlockLines) {
            out.blocks.clear();
            out.refusal = QStringLiteral("Line %1 of \"Addr.txt\": an address may have at most %2 lines before its \"$\". "
                                         "Nothing was imported.")
                              .arg(lineNo)
                              .arg(kBlockLines);
            return out;
        }
        if (block.size() < kStoredLines && line.trimmed().size() > kBoxLength) {
            out.blocks.clear();
            out.refusal = QStringLiteral("Line %1 of \"Addr.txt\" is longer than %2 characters. Nothing was imported.")
                              .arg(lineNo)
                              .arg(kBoxLength);
            return out;
        }
        block << line.trimmed();
    }
    // Lines after the last "$" are left in `block` and dropped here.
    return out;
}

ImportResult ImportAddresses(Connection& c, const QString& path)
{
    ImportResult result;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        result.refusal = QStringLiteral("\"Addr.txt\" was not found in %1").arg(QFileInfo(path).absolutePath());
        return result;
    }
    // The parse finishes before the transaction opens, so a refusal never touches the database.
    const AddressBlocks parsed = ParseAddressBlocks(f.readAll());
    if (!parsed.refusal.isEmpty()) {
        result.refusal = parsed.refusal;
        return result;
    }
    WriteTransaction t(c);
    for (const QStringList& block : parsed.blocks) {
        Contact k;
        // Each Id is drawn after the previous block's row was inserted, inside the same
        // transaction.
        k.Id = NextContactId(c);
        k.Section = QStringLiteral("WRAPPER");
        k.Name = block[0];
        k.Add1 = block[1];
        k.Add2 = block[2];
        k.City = block[3];
        k.District = block[4];
        k.CommonId = QString::fromLatin1(BookCommonId);
        Sp_Insert_Contacts(c, k);
        // The insert leaves AddrFull empty, so it is built here from the stored lines.
        UpdateContacts(c, k.Id);
        ++result.imported;
    }
    // Commit is reached only after every block has been written.
    t.commit();
    return result;
}

}  // namespace kovra
