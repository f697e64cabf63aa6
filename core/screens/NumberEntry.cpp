#include "NumberEntry.h"

#include "FigureCap.h"
#include "KeyHandling.h"
#include "TextFormat.h"

#include <QLineEdit>
#include <QValidator>

namespace kovra {

namespace {

// Filters the text as it changes, so a paste is cut the way typing is.
class NumberValidator : public QValidator {
public:
    NumberValidator(QObject* parent, std::function<bool()> when) : QValidator(parent), when_(std::move(when)) {}
    State validate(QString& input, int& pos) const override
    {
        if (when_ && !when_())
            return Acceptable;
        const QString kept = NumberText(input);
        if (kept != input) {
            pos = int(NumberText(QStringView(input).left(pos)).size());
            input = kept;
        }
        return Acceptable;
    }

private:
    std::function<bool()> when_;
};

}  // namespace

QString NumberText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    bool point = false;
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || (c == u'-' && out.isEmpty()) || (c == u',' && !point)) {
            out += c;
        } else if (c == u'.' && !point) {
            point = true;
            out += c;
        }
    }
    return out;
}

void SetNumberBox(QLineEdit* box, std::function<bool()> when)
{
    if (!box)
        return;
    // Room for the largest figure the books take as the screens show it
    // (-9,999,99,99,999.99) and as it is typed (-99999999999.9999), so no
    // figure a box shows is ever cut.
    box->setMaxLength(int(FormatAmount(-MaxFigure()).size()));
    delete const_cast<QValidator*>(box->validator());
    box->setValidator(new NumberValidator(box, std::move(when)));
}

bool NumberCellTakes(const QString& text, const QString& typed)
{
    const QString after = text + typed;
    return NumberText(after) == after;
}

QString TypeNumberKey(const QString& text, int keyCode)
{
    const QString typed = KeyToChar(keyCode, false);
    return NumberCellTakes(text, typed) ? text + typed : text;
}

}  // namespace kovra
