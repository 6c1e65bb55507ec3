// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QList>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace zoom {

// What sets a picture's every pixel, as bytes: two pictures drawn for equal keys are the
// same picture.
class PictureKey
{
public:
    template <typename Value> PictureKey &operator<<(const Value &value) { return add(value); }
    // Many values at once, the bytes grown once for them all: a key takes some hundred
    // values a paint.
    template <typename... Values> PictureKey &add(const Values &...values)
    {
        static_assert((std::is_trivially_copyable_v<Values> && ...), "values kept as bytes");
        char *to = grow((qsizetype(sizeof(Values)) + ...));
        ((std::memcpy(to, &values, sizeof values), to += sizeof values), ...);
        return *this;
    }
    PictureKey &operator<<(const QString &text)
    {
        *this << text.size();
        const qsizetype bytes = text.size() * qsizetype(sizeof(QChar));
        std::memcpy(grow(bytes), text.constData(), std::size_t(bytes));
        return *this;
    }

    // Each of the font's attributes, rather than its key(): that is a string with its sizes
    // written out, made again at every paint.
    PictureKey &operator<<(const QFont &font);

    bool operator==(const PictureKey &other) const { return m_bytes == other.m_bytes; }

private:
    // Room for `by` bytes more at the end. A key that takes values has room for most keys
    // from the first, so that it is not copied as it grows; one that takes none (a canvas's
    // own, until it keeps a picture) allocates nothing.
    char *grow(qsizetype by)
    {
        const qsizetype at = m_bytes.size();
        if (m_bytes.capacity() < at + by) {
            m_bytes.reserve(std::max(Reserved, 2 * (at + by)));
        }
        m_bytes.resize(at + by);
        return m_bytes.data() + at;
    }

    static constexpr qsizetype Reserved = 256;
    QByteArray m_bytes;
};

// The pictures one control drew at its last zooms, one for each: F11 and back, or a zoom step
// and back, come back to a zoom it has drawn at, and find its picture there if nothing it
// shows has changed. Each picture has two keys: where it is drawn (its size on the device,
// the zoom, its place there) and what it shows. A picture of what the control shows now
// replaces the one at the same place; at a new place, the one used the longest ago.
class KeptPictures
{
public:
    // The picture for both keys, made the last used; null if there is none.
    const QImage *find(const PictureKey &where, const PictureKey &what);
    void keep(const PictureKey &where, const PictureKey &what, const QImage &image);
    bool isEmpty() const { return m_pictures.isEmpty(); }

private:
    struct Picture
    {
        PictureKey where;
        PictureKey what;
        QImage image;
    };
    // Every step and full screen: at 3840 x 2160 some 21 MiB in all, the frames' 6 among
    // them, once the window has been at each.
    static constexpr qsizetype Kept = 8;
    QList<Picture> m_pictures; // the last used first
};

} // namespace zoom
