/*
 * Keeps three name-keyed tables: screen factories, the spelling each screen was registered under,
 * and viewer openers. Each is a function-local static, so it exists before the first subsystem
 * registers. Every lookup lowers the name first, so registering and opening ignore capitals.
 */
#include "ScreenRegistry.h"

#include <QHash>

namespace kovra {

namespace {
QHash<QString, ScreenFactory>& factories()
{
    static QHash<QString, ScreenFactory> f;
    return f;
}
QHash<QString, QString>& spelt()
{
    static QHash<QString, QString> n;
    return n;
}
QHash<QString, ViewerOpener>& viewers()
{
    static QHash<QString, ViewerOpener> v;
    return v;
}
}  // namespace

void ScreenRegistry::add(const QString& name, ScreenFactory factory)
{
    // A second add under the same name in other capitals replaces the first factory and its
    // spelling.
    factories().insert(name.toLower(), std::move(factory));
    spelt().insert(name.toLower(), name);
}

QStringList ScreenRegistry::names() { return spelt().values(); }
bool ScreenRegistry::has(const QString& name) { return factories().contains(name.toLower()); }

QWidget* ScreenRegistry::create(const QString& name)
{
    auto it = factories().constFind(name.toLower());
    if (it == factories().constEnd())
        return nullptr;
    return (*it)();
}

void ScreenRegistry::addViewer(const QString& name, ViewerOpener opener) { viewers().insert(name.toLower(), std::move(opener)); }

bool ScreenRegistry::openViewer(const QString& name)
{
    auto it = viewers().constFind(name.toLower());
    if (it == viewers().constEnd())
        return false;
    (*it)();
    return true;
}

}  // namespace kovra
