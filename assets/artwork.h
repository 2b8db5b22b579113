#ifndef ARTWORK_H
#define ARTWORK_H

class QIcon;

namespace artwork {
inline constexpr char Laboratory[] = ":/images/laboratory.jpg";
inline constexpr char Chemist[] = ":/images/chemist.jpg";
QIcon icon();
} // namespace artwork

#endif
