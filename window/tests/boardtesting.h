#ifndef BOARDTESTING_H
#define BOARDTESTING_H

#include <QEvent>
#include <QObject>
#include <QString>
#include <QStringList>

#include <string_view>

// The board's tables hold UTF-8; the widgets speak QString.
inline QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Records which board buttons were hidden, in the order the window hid them.
class HideRecorder : public QObject {
public:
    QStringList order;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            order << watched->objectName();
        return false;
    }
};

#endif // BOARDTESTING_H
