#pragma once
// Screens are opened by name through factories that each subsystem registers,
// so core never includes another subsystem's headers. Viewers (the report
// and chart viewers) are opened the same way by name, so engine code that
// has written a report shows it without knowing any window.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace kovra {

using ScreenFactory = std::function<QWidget*()>;
using ViewerOpener = std::function<void()>;

class ScreenRegistry {
public:
    static void add(const QString& name, ScreenFactory factory);
    static bool has(const QString& name);
    // Every registered screen's name, as it was registered, in no set order.
    static QStringList names();
    // A new screen, or nullptr when no subsystem has registered that name.
    static QWidget* create(const QString& name);

    static void addViewer(const QString& name, ViewerOpener opener);
    // Shows the named viewer; false when none is registered (a program
    // without windows writes its reports and shows nothing).
    static bool openViewer(const QString& name);
};

}  // namespace kovra
