#include "meter/PixelBuffer.h"

#include <algorithm>
#include <cstring>

namespace {

// Three bytes a pixel, rounded up to a multiple of 4: width 85 gives 255 + 3 = 258, masked down to
// 256.
int paddedStride(int width)
{
    return (width * 3 + 3) & ~3;
}

} // namespace

PixelBuffer::PixelBuffer(int width, int height, uint32_t fillBgr)
{
    if (width <= 0 || height <= 0)
        return;
    m_width = width;
    m_height = height;
    m_stride = paddedStride(width);
    // Zeroing first leaves the padding bytes at the end of each row zero; fill writes only the
    // pixel bytes.
    m_bytes.assign(std::size_t(m_stride) * std::size_t(height), 0);
    fill(fillBgr);
}

PixelBuffer PixelBuffer::fromImage(const QImage &image)
{
    if (image.isNull())
        return PixelBuffer();
    // Format_BGR888 holds each pixel's bytes in blue, green, red order, as stored here, so each
    // row copies whole without any per-pixel work.
    const QImage bgr = image.convertToFormat(QImage::Format_BGR888);
    PixelBuffer buffer(bgr.width(), bgr.height());
    const std::size_t rowBytes = std::size_t(buffer.m_width) * 3;
    for (int y = 0; y < buffer.m_height; ++y)
        std::memcpy(buffer.storedRow(buffer.m_height - 1 - y), bgr.constScanLine(y), rowBytes);
    return buffer;
}

QImage PixelBuffer::toImage(QImage::Format format) const
{
    if (isEmpty())
        return QImage();
    QImage bgr(m_width, m_height, QImage::Format_BGR888);
    const std::size_t rowBytes = std::size_t(m_width) * 3;
    for (int y = 0; y < m_height; ++y)
        std::memcpy(bgr.scanLine(y), storedRow(m_height - 1 - y), rowBytes);
    if (format == QImage::Format_BGR888)
        return bgr;
    return bgr.convertToFormat(format);
}

uint32_t PixelBuffer::pixel(int x, int y) const
{
    const uint8_t *p = storedRow(m_height - 1 - y) + x * 3;
    // Reorders the stored bytes into 0x00BBGGRR: stored blue 0x10, green 0x20, red 0x30 give
    // 0x102030.
    return uint32_t(p[2]) | (uint32_t(p[1]) << 8) | (uint32_t(p[0]) << 16);
}

void PixelBuffer::setPixel(int x, int y, uint32_t bgr)
{
    uint8_t *p = storedRow(m_height - 1 - y) + x * 3;
    p[0] = uint8_t(bgr >> 16);
    p[1] = uint8_t(bgr >> 8);
    p[2] = uint8_t(bgr);
}

void PixelBuffer::fill(uint32_t bgr)
{
    if (isEmpty())
        return;
    uint8_t *first = storedRow(0);
    for (int x = 0; x < m_width; ++x) {
        first[x * 3] = uint8_t(bgr >> 16);
        first[x * 3 + 1] = uint8_t(bgr >> 8);
        first[x * 3 + 2] = uint8_t(bgr);
    }
    for (int y = 1; y < m_height; ++y)
        std::memcpy(storedRow(y), first, std::size_t(m_width) * 3);
}

void PixelBuffer::copyArea(const PixelBuffer &source, const QRect &area)
{
    // Clipped to both buffers. y stays a screen row and is turned into each buffer's own stored
    // row, so buffers of different heights line up at the top.
    const QRect clipped =
        area.intersected(QRect(0, 0, m_width, m_height)).intersected(source.rect());
    if (clipped.isEmpty())
        return;
    const std::size_t bytes = std::size_t(clipped.width()) * 3;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        std::memcpy(storedRow(m_height - 1 - y) + clipped.left() * 3,
                    source.storedRow(source.m_height - 1 - y) + clipped.left() * 3, bytes);
    }
}

const KeyedPixels &PixelBuffer::keyedPixels(bool keyed, uint32_t keyBgr) const
{
    // The cache stands when keyed agrees and, for a keyed query, the key matches too; an unkeyed
    // query ignores keyBgr.
    if (m_boxValid && m_boxKeyed == keyed && (!keyed || m_boxKey == keyBgr))
        return m_keyed;
    const uint8_t kb = uint8_t(keyBgr >> 16), kg = uint8_t(keyBgr >> 8), kr = uint8_t(keyBgr);
    auto isKey = [&](const uint8_t *p) { return keyed && p[0] == kb && p[1] == kg && p[2] == kr; };
    // Starts inverted so the first non-key pixel sets all four; right still -1 after the scan
    // means every pixel has the key.
    int left = m_width, right = -1, bottom = m_height, top = -1;
    for (int y = 0; y < m_height; ++y) {
        const uint8_t *row = storedRow(y);
        for (int x = 0; x < m_width; ++x) {
            if (!isKey(row + x * 3)) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
        }
    }
    KeyedPixels result;
    if (right >= 0) {
        result.box = QRect(QPoint(left, bottom), QPoint(right, top));
        // One border cell on each side: a 3 x 2 box gets a stride of 5 and 5 x 4 = 20 cells, all 0
        // until filled.
        result.cellStride = result.box.width() + 2;
        result.cells.assign(std::size_t(result.cellStride) * (result.box.height() + 2), 0);
        for (int y = bottom; y <= top; ++y) {
            const uint8_t *row = storedRow(y);
            uint32_t *cell = result.cells.data() + std::size_t(y - bottom + 1) * result.cellStride;
            for (int x = left; x <= right; ++x) {
                const uint8_t *p = row + x * 3;
                // Cells pack red high and blue low, with the Copy flag, the opposite of the
                // 0x00BBGGRR order that pixel() returns.
                if (!isKey(p))
                    cell[x - left + 1] = KeyedPixels::Copy | uint32_t(p[0]) |
                                         (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
            }
        }
    }
    // Replacing m_keyed also drops the turn maps kept for the old cells, since the new result's
    // turns pointer is empty.
    m_keyed = std::move(result);
    m_boxKeyed = keyed;
    m_boxKey = keyBgr;
    m_boxValid = true;
    return m_keyed;
}

bool PixelBuffer::operator==(const PixelBuffer &other) const
{
    if (m_width != other.m_width || m_height != other.m_height)
        return false;
    // Compares only the width × 3 pixel bytes of each row, never the padding or the cached box.
    for (int y = 0; y < m_height; ++y) {
        if (std::memcmp(storedRow(y), other.storedRow(y), std::size_t(m_width) * 3) != 0)
            return false;
    }
    return true;
}
