#pragma once
// The query behind a pick list or a search listing: its SQL with the bound
// values, as entity code builds it and a list on a screen shows it.

#include <QString>
#include <QVariantList>

namespace kovra {

// The SQL of a list with its bound values.
struct ListQuery {
    QString sql;
    QVariantList binds;
};

// The bound value that makes "<column> LIKE ?" a prefix match on what was typed:
// "%", "_" and "\" match only themselves.
QString LikePrefix(const QString& typed);

// A column of BIGINT ten-thousandths as the text a list shows, two decimals
// cut ("105.00", "-0.50"), on both back ends.
QString SqlAmountText(const QString& column);
// A DATE column as the text "dd/MM/yyyy", on both back ends.
QString SqlDateText(const QString& column);

}  // namespace kovra
