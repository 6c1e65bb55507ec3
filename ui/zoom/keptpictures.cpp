// SPDX-License-Identifier: GPL-3.0-or-later
#include "zoom/keptpictures.h"

namespace zoom {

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
