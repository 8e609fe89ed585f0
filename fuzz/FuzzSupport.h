#pragma once
// Shared pieces of the fuzz targets: a work folder of this process's own, and a check that
// aborts with a message (libFuzzer then keeps the input that caused it).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "FUZZ CHECK FAILED: %s\n", what);
        std::abort();
    }
}

// A folder removed when the process ends; one per process, so parallel runs never meet.
inline const QString &workDir()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/ostrel-fuzz-XXXXXX"));
    check(dir.isValid(), "work folder");
    static const QString path = dir.path();
    return path;
}

// Reads the input from its end, so that the front stays the file a target works on and the
// mutations of its text keep their meaning: [file][...][last field].
class Tail
{
public:
    Tail(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    uint8_t byte() { return m_size == 0 ? 0 : m_data[--m_size]; }
    uint32_t word()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | byte();
        return value;
    }
    // The last n bytes (fewer when the input is shorter), in their own order.
    QByteArray bytes(size_t n)
    {
        n = n < m_size ? n : m_size;
        m_size -= n;
        return QByteArray(reinterpret_cast<const char *>(m_data + m_size),
                          static_cast<qsizetype>(n));
    }
    QByteArray rest() const
    {
        return QByteArray(reinterpret_cast<const char *>(m_data), static_cast<qsizetype>(m_size));
    }

private:
    const uint8_t *m_data;
    size_t m_size;
};

inline QString writeWorkFile(const QString &name, const QByteArray &bytes)
{
    const QString path = workDir() + QLatin1Char('/') + name;
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "open work file");
    check(file.write(bytes) == bytes.size(), "write work file");
    file.close();
    return path;
}

} // namespace fuzz
