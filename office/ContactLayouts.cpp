/*
 * Builds the two address-book report layouts, registers them by name and supplies their rows.
 * contactReportRows runs the filtered contact query and turns AddrFull's carriage returns into
 * line feeds so the wrapped field breaks its lines. showContactList registers both layouts, picks
 * one by `detailed`, and passes the rows with a RepHead value to showReport. All positions and
 * sizes share the units of kWidth.
 */
#include "ContactLayouts.h"

#include "ReportLayout.h"
#include "ReportPresenter.h"

namespace kovra::office {

using namespace report;

namespace {

// The width between the default margins of an A4 page.
constexpr int kWidth = 10466;

}  // namespace

Layout contactsLayout()
{
    Layout l;
    l.name = QStringLiteral("DtrContacts");
    l.reportHeader.height = 500;
    // The title spans the full width between the margins and is centred.
    l.reportHeader.items = {text(QStringLiteral("Address Reports"), 0, 0, kWidth, Align::Center).bolded().sized(14)
                                .tall(400)};
    l.pageHeader.height = 400;
    l.pageHeader.items = {
        text(QStringLiteral("Address"), 0, 60, 7000).bolded(),
        text(QStringLiteral("Id"), 7400, 60, 1500, Align::Right).bolded(),
        line(0, 360, kWidth, 360),
    };
    // Six lines of address and the pin line.
    l.detail.height = 2000;
    // The Id field sits at the same x and width as its header "Id", right-aligned, beside the
    // wrapped address block.
    l.detail.items = {
        field(QStringLiteral("AddrFull"), 0, 60, 7000).wrapped().tall(1850),
        field(QStringLiteral("Id"), 7400, 60, 1500, Align::Right),
    };
    return l;
}

Layout addressDetailedLayout()
{
    Layout l;
    l.name = QStringLiteral("DtrAddressDetailed");
    l.pageHeader.height = 700;
    l.pageHeader.items = {
        line(0, 0, kWidth, 0),
        text(QStringLiteral("Address Reports (Detailed)"), 0, 120, kWidth, Align::Center).bolded().sized(14).tall(400),
        line(0, 580, kWidth, 580),
        line(0, 640, kWidth, 640),
    };
    struct Pair {
        const char* label;
        const char* column;
    };
    // Labels and columns are not the same: "Add1 (Name)" shows Name, "Add2 (Hname)" shows Add1,
    // and so on down to "Add5" showing District. The fourteen pairs fill two columns of seven.
    const Pair pairs[] = {
        {"Id", "Id"},
        {"Section", "Section"},
        {"Add1 (Name)", "Name"},
        {"Add2 (Hname)", "Add1"},
        {"Add3", "Add2"},
        {"Add4", "City"},
        {"Add5", "District"},
        {"Pin", "Pin"},
        {"Phone (Res)", "PhoneRes"},
        {"Phone (Office)", "PhoneOff"},
        {"Mobile", "Mobile"},
        {"Fax", "Fax"},
        {"Email Id", "Email"},
        {"Web Site", "Web"},
    };
    // Two columns of seven pairs inside a ruled box.
    const int rowHeight = 300, top = 120, half = kWidth / 2, labelWidth = 1500;
    int i = 0;
    for (const Pair& p : pairs) {
        // Pairs 0 to 6 go in the left column at x 120, pairs 7 to 13 in the right column at half +
        // 120 = 5353. For example, pair 3 lands at y = 120 + 3 * 300 = 1020. Each field starts
        // 1600 after its label and is half - 1840 = 3393 wide.
        const int left = (i / 7) * half + 120;
        const int y = top + (i % 7) * rowHeight;
        l.detail.items << text(QString::fromLatin1(p.label), left, y, labelWidth).bolded().sized(9)
                       << field(QString::fromLatin1(p.column), left + labelWidth + 100, y, half - labelWidth - 340)
                              .sized(9);
        ++i;
    }
    // bottom = 120 + 2100 + 60 = 2280, so the detail band is 2400 tall and the four box lines run
    // from y 40 to 2280.
    const int bottom = top + 7 * rowHeight + 60;
    l.detail.height = bottom + 120;
    l.detail.items << line(0, 40, kWidth, 40) << line(0, bottom, kWidth, bottom) << line(0, 40, 0, bottom)
                   << line(kWidth, 40, kWidth, bottom);
    return l;
}

void registerLayouts()
{
    // showContactList calls this before every show.
    registerLayout(QStringLiteral("DtrContacts"), contactsLayout);
    registerLayout(QStringLiteral("DtrAddressDetailed"), addressDetailedLayout);
}

ReportRows contactReportRows(Connection& c, const ContactFilter& filter)
{
    const ContactQuery q = ContactListQuery(c, filter);
    const ReportRows read = readRows(c, q.sql, q.binds);
    // Only the AddrFull column is rewritten; every other value and the column names pass through
    // unchanged.
    const int block = read.columnIndex(QStringLiteral("AddrFull"));
    QList<QVariantList> rows;
    for (int r = 0; r < read.rowCount(); ++r) {
        QVariantList row;
        for (int col = 0; col < read.columnCount(); ++col) {
            QVariant v = read.value(r, col);
            if (col == block)
                v = v.toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
            row << v;
        }
        rows << row;
    }
    return ReportRows(read.columns(), rows);
}

void showContactList(Connection& c, const ContactFilter& filter, bool detailed)
{
    registerLayouts();
    const QString name = detailed ? QStringLiteral("DtrAddressDetailed") : QStringLiteral("DtrContacts");
    ReportValues values;
    // RepHead carries the same title as the chosen layout.
    values.insert(QStringLiteral("RepHead"),
                  detailed ? QStringLiteral("Address Reports (Detailed)") : QStringLiteral("Address Reports"));
    showReport(name, contactReportRows(c, filter), values);
}

}  // namespace kovra::office
