// SPDX-License-Identifier: GPL-3.0-or-later
#include "zoom/keptpictures.h"

namespace zoom {

PictureKey &PictureKey::operator<<(const QFont &font)
{
    // The count goes in before the names, so that a family in the list cannot be taken for the
    // family() or styleName() that follows.
    const QStringList families = font.families();
    *this << families.size();
    for (const QString &family : families) {
        *this << family;
    }
    *this << font.family() << font.styleName();
    return add(font.pointSizeF(), font.pixelSize(), int(font.weight()), int(font.style()),
               font.stretch(), int(font.styleHint()), int(font.styleStrategy()),
               int(font.hintingPreference()), int(font.letterSpacingType()), font.letterSpacing(),
               font.wordSpacing(), int(font.capitalization()), font.underline(), font.overline(),
               font.strikeOut(), font.fixedPitch(), font.kerning());
}

// A hit moves to the front, which keeps the list in order of use for keep() to drop its last. The
// pointer is into the list, so it holds only until the next find() or keep().
const QImage *KeptPictures::find(const PictureKey &where, const PictureKey &what)
{
    for (qsizetype i = 0; i < m_pictures.size(); ++i) {
        if (m_pictures[i].where == where && m_pictures[i].what == what) {
            m_pictures.move(i, 0);
            return &m_pictures.first().image;
        }
    }
    return nullptr;
}

void KeptPictures::keep(const PictureKey &where, const PictureKey &what, const QImage &image)
{
    // Removing the picture at the same place first leaves 7 of a full 8, so a replacement pushes
    // out no other zoom's picture.
    for (qsizetype i = 0; i < m_pictures.size(); ++i) {
        if (m_pictures[i].where == where) {
            m_pictures.removeAt(i);
            break;
        }
    }
    if (m_pictures.size() >= Kept) {
        m_pictures.removeLast();
    }
    m_pictures.prepend({where, what, image});
}

} // namespace zoom
