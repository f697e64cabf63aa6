#include "ScreenRegistry.h"

#include <QHash>

namespace kovra {

namespace {
QHash<QString, ScreenFactory>& factories()
{
    static QHash<QString, ScreenFactory> f;
    return f;
}
}  // namespace

void ScreenRegistry::add(const QString& name, ScreenFactory factory) { factories().insert(name.toLower(), std::move(factory)); }
bool ScreenRegistry::has(const QString& name) { return factories().contains(name.toLower()); }

QWidget* ScreenRegistry::create(const QString& name)
{
    auto it = factories().constFind(name.toLower());
    if (it == factories().constEnd())
        return nullptr;
    return (*it)();
}

}  // namespace kovra
