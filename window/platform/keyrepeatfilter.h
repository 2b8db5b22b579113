// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef KEYREPEATFILTER_H
#define KEYREPEATFILTER_H

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QSet>

struct xcb_connection_t;

// One stroke of Space, Return or Enter is one activation, however long the key is held: the
// presses that a held key repeats never reach a widget, in any window of the application. X11
// would send each repeat as a release and a press with one timestamp, and Qt tells that from a
// quick second stroke only if the press has already been read when it handles the release; on a
// busy machine it sometimes has not, and a held Space clicked once per repeat. So the server is
// asked to send repeats as presses alone, and a press of a key that is still down is a repeat.
class KeyRepeatFilter : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit KeyRepeatFilter(QObject *parent);
    ~KeyRepeatFilter() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void askForPressOnlyRepeats();

    xcb_connection_t *m_connection = nullptr;
    bool m_asked = false;
    QSet<int> m_down;
};

#endif // KEYREPEATFILTER_H
