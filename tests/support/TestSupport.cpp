#include "tests/support/TestSupport.h"

#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace testing_support {

TempDataDir::TempDataDir(bool withDefaults)
{
    if (withDefaults) {
        // Copies of files in the source tree may come read-only: the test owns its copy.
        const QDir defaults(QStringLiteral(OSTREL_DEFAULT_DATA));
        for (const QString &name : defaults.entryList(QDir::Files)) {
            QFile::copy(defaults.filePath(name), file(name));
            QFile(file(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    platform::setDataDir(path());
}

TempDataDir::~TempDataDir()
{
    platform::setDataDir(QString());
}

QString TempDataDir::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TempDataDir::file(const QString &name) const
{
    return path() + name;
}

void TempDataDir::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ADD_FAILURE() << "cannot write fixture " << name.toStdString();
    f.write(bytes);
}

QByteArray TempDataDir::read(const QString &name) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void TempDataDir::remove(const QString &name) const
{
    QFile::remove(file(name));
}

MessageBoxAnswers::MessageBoxAnswers(platform::MessageAnswer fallback) : m_fallback(fallback)
{
    m_previous = platform::setMessageHandler([this](const platform::MessageRequest &request) {
        m_requests.push_back(request);
        if (m_answers.empty())
            return m_fallback;
        const platform::MessageAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

MessageBoxAnswers::~MessageBoxAnswers()
{
    platform::setMessageHandler(m_previous);
}

UrlRecorder::UrlRecorder()
{
    m_previous = platform::setUrlHandler([this](const QUrl &url) {
        m_urls.push_back(url);
        return true;
    });
}

UrlRecorder::~UrlRecorder()
{
    platform::setUrlHandler(m_previous);
}

bool underCi()
{
    const QByteArray ci = qgetenv("CI").trimmed().toLower();
    return ci == "true" || ci == "1";
}

QString fixturePath(const QString &relative)
{
    return QStringLiteral(OSTREL_TEST_FIXTURES) + QLatin1Char('/') + relative;
}

} // namespace testing_support
