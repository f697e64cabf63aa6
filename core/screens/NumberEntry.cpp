#include "NumberEntry.h"

#include "Decimal.h"
#include "FigureCap.h"
#include "KeyHandling.h"
#include "TextFormat.h"

#include <QLineEdit>
#include <QValidator>

namespace kovra {

namespace {

// Filters the text as it changes. A key adds one character at most and is
// cut as NumberText cuts it; a paste (more than one character at once into
// the box the clerk is in) is taken only when it is one number, otherwise
// the box keeps what it held.
class NumberValidator : public QValidator {
public:
    NumberValidator(QLineEdit* box, std::function<bool()> when)
        : QValidator(box), box_(box), when_(std::move(when)), last_(box->text())
    {
    }
    State validate(QString& input, int& pos) const override
    {
        if (when_ && !when_()) {
            last_ = input;
            return Acceptable;
        }
        // What changed against the text last taken: the part between what
        // both share at the start and at the end.
        qsizetype head = 0, tail = 0;
        while (head < input.size() && head < last_.size() && input[head] == last_[head])
            ++head;
        while (tail < input.size() - head && tail < last_.size() - head
               && input[input.size() - 1 - tail] == last_[last_.size() - 1 - tail])
            ++tail;
        const QStringView added = QStringView(input).mid(head, input.size() - head - tail);
        if (added.size() > 1 && box_->hasFocus()) {
            const std::optional<QString> number = PastedNumber(added);
            if (!number)
                return Invalid;
            input = input.left(head) + *number + input.mid(input.size() - tail);
            pos = int(head + number->size());
        }
        const QString kept = NumberText(input);
        if (kept != input) {
            pos = int(NumberText(QStringView(input).left(pos)).size());
            input = kept;
        }
        last_ = input;
        return Acceptable;
    }

private:
    QLineEdit* box_;
    std::function<bool()> when_;
    mutable QString last_;  // the text as last taken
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

std::optional<QString> PastedNumber(QStringView text)
{
    QString t;
    t.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            t += c;
    QString bare = t;
    bare.remove(u',');
    if (!Decimal::read(bare).ok())
        return std::nullopt;
    return NumberText(t);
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
