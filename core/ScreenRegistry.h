#pragma once
// Screens are opened by name through factories that each subsystem registers,
// so core never includes another subsystem's headers.

#include <QString>
#include <functional>

class QWidget;

namespace kovra {

using ScreenFactory = std::function<QWidget*()>;

class ScreenRegistry {
public:
    static void add(const QString& name, ScreenFactory factory);
    static bool has(const QString& name);
    // A new screen, or nullptr when no subsystem has registered that name.
    static QWidget* create(const QString& name);
};

}  // namespace kovra
