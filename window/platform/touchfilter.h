// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TOUCHFILTER_H
#define TOUCHFILTER_H

#include <QObject>
#include <QPointer>
#include <QSet>

#include <optional>

class QAbstractButton;
class QEventPoint;
class QTouchEvent;
class QWidget;

// Plays a window's buttons by touch, one tap at a time. The first finger down on the window is
// the one that counts: lifted on the button it came down on, that button is clicked once, as by
// the mouse; slid off first, nothing happens. Any finger that comes down while another is still
// on the glass is ignored, and so is every finger after it until all of them are lifted, so two
// pupils at the board never make two moves at once. Touch moves no pointer here: no button is
// left looking hovered once the finger is gone.
class TouchFilter : public QObject {
    Q_OBJECT

public:
    explicit TouchFilter(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchNativeWindow();
    void handleTouch(const QTouchEvent &event);
    void pressed(const QEventPoint &point);
    void moved(const QEventPoint &point);
    QAbstractButton *released(const QEventPoint &point);
    void forgetFingers();
    bool isOver(const QAbstractButton &button, const QEventPoint &point) const;

    QWidget *m_window;
    QPointer<QAbstractButton> m_target;
    std::optional<int> m_actingFinger;
    QSet<int> m_fingersDown;
    bool m_touchSeen = false;
};

#endif // TOUCHFILTER_H
