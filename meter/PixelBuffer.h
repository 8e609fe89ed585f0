#pragma once
// A 24-bit picture laid out the way the rotate-and-compose routine works on it: rows stored
// bottom-up (stored row 0 is the bottom line of the picture), each row padded to a multiple
// of 4 bytes, each pixel the bytes blue, green, red. Colours passed in and out are 32-bit
// values laid out 0x00BBGGRR. QImage is met only at the edges (fromImage, toImage).
//
// The buffer remembers, for one key colour at a time, the box of its pixels that differ from
// the key together with a compact copy of that box (KeyedPixels) and where that lands at each
// angle it has been turned through, so that a picture composed many times with a transparent
// key (a needle, an element) is prepared only once. Every non-const accessor forgets it; a
// pointer obtained from one must not be written through after a later const query, or what
// is remembered goes stale.

#include <QImage>
#include <QRect>
#include <cstdint>
#include <memory>
#include <vector>

struct TurnMaps;

// The pixels of a picture's box of non-key pixels, with a border of one transparent cell
// all round. The box is in stored coordinates (y counted from the bottom, so box.top() is
// its lowest stored row); pixel (x, y) of the box is
// cells[(y - box.top() + 1) * cellStride + (x - box.left() + 1)]. A cell is 0 where nothing
// is to be copied, else 0x01000000 | red << 16 | green << 8 | blue.
struct KeyedPixels
{
    static constexpr uint32_t Copy = 0x01000000;
    QRect box; // empty when every pixel has the key colour
    int cellStride = 0;
    std::vector<uint32_t> cells;
    // Where the cells land turned through each angle drawn so far, kept by DrawRotatedImage
    // (ImageManipulation.cpp). They go with the cells: a copy of the buffer shares them until
    // either is changed.
    mutable std::shared_ptr<TurnMaps> turns;
};

class PixelBuffer
{
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, uint32_t fillBgr = 0);

    static PixelBuffer fromImage(const QImage &image);
    // The picture as an opaque QImage (Format_RGB32 or Format_RGB888).
    QImage toImage(QImage::Format format = QImage::Format_RGB32) const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    int stride() const { return m_stride; }
    bool isEmpty() const { return m_width <= 0 || m_height <= 0; }
    QRect rect() const { return QRect(0, 0, m_width, m_height); }

    // Stored rows, counted from the bottom of the picture.
    const uint8_t *storedRow(int rowFromBottom) const
    {
        return m_bytes.data() + std::size_t(rowFromBottom) * std::size_t(m_stride);
    }
    uint8_t *storedRow(int rowFromBottom)
    {
        m_boxValid = false;
        return m_bytes.data() + std::size_t(rowFromBottom) * std::size_t(m_stride);
    }
    const uint8_t *bits() const { return m_bytes.data(); }
    uint8_t *bits()
    {
        m_boxValid = false;
        return m_bytes.data();
    }

    // Pixel access with y counted from the top, as on screen; (x, y) must lie inside.
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t bgr);
    void fill(uint32_t bgr);

    // Copies the pixels of `area` (screen coordinates, from the top) from `source` into the
    // same place of this buffer, clipped to both pictures.
    void copyArea(const PixelBuffer &source, const QRect &area);

    // Smallest box, in stored coordinates (x from the left, y from the bottom), holding every
    // pixel that differs from keyBgr; empty when there is none.
    QRect boxOfNonKeyPixels(uint32_t keyBgr) const { return keyedPixels(true, keyBgr).box; }
    // The box and its cells; without a key (keyed false) the box is the whole picture.
    const KeyedPixels &keyedPixels(bool keyed, uint32_t keyBgr) const;

    bool operator==(const PixelBuffer &other) const;

private:
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    std::vector<uint8_t> m_bytes;

    mutable bool m_boxValid = false;
    mutable bool m_boxKeyed = false;
    mutable uint32_t m_boxKey = 0;
    mutable KeyedPixels m_keyed;
};
