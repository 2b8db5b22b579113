#include "fonts.h"

#include <QFont>
#include <QStringList>

namespace fonts {

QFont boardFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(8.25);
    font.setWeight(QFont::Bold);
    return font;
}

QFont labelFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Euro Sign"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(26.25);
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace fonts
