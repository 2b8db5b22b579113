// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"

#include <QAccessibleApplication>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

namespace {

// The application's display name would serve, but Qt also appends it to every window title.
class NamedApplication : public QAccessibleApplication {
public:
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QString::fromUtf16(accessibility::ApplicationName);
        return QAccessibleApplication::text(t);
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (object == qApp && className == QLatin1String("QApplication"))
        return new NamedApplication;
    // A window's accessible name is its title already; only the role is missing.
    if (auto *window = qobject_cast<QWidget *>(object);
        window && className == QLatin1String("Form1"))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

} // namespace

namespace accessibility {

void install()
{
    static const bool installed = (QAccessible::installFactory(factory), true);
    Q_UNUSED(installed);
}

} // namespace accessibility
