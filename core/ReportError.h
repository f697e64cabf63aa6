#pragma once
// The one failure the report layer throws: a layout that names a column the
// rows lack, a table or sort column that is not a plain identifier, a layout
// name nobody registered, a PDF that cannot be written.

#include <QString>
#include <stdexcept>

namespace kovra::report {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()), text_(message) {}
    QString text() const { return text_; }
private:
    QString text_;
};

}  // namespace kovra::report
