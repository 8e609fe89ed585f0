#pragma once
// Helpers shared by every test program: a temporary Data directory, answers for message
// boxes, a recorder for opened URLs, a default locale for one test.

#include "platform/AppPaths.h"
#include "platform/MessageBox.h"
#include "platform/UrlOpener.h"
#include "tests/support/ScopedOverride.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <deque>
#include <vector>

namespace testing_support {

// A fresh Data directory for one test, installed as the program's Data directory for the
// test's lifetime. withDefaults copies the shipped default files into it.
class TempDataDir
{
public:
    explicit TempDataDir(bool withDefaults = true);
    TempDataDir(const TempDataDir &) = delete;
    TempDataDir &operator=(const TempDataDir &) = delete;

    QString path() const;                    // ends in "/"
    QString file(const QString &name) const; // path() + name
    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;
    void remove(const QString &name) const;

private:
    QTemporaryDir m_dir;
    ScopedOverride<platform::DataDirHandler> m_dataDir;
};

// Answers message boxes while it lives, recording each request. Answers are taken from the
// queue; when it is empty, `fallback` answers.
class MessageBoxAnswers
{
public:
    explicit MessageBoxAnswers(platform::MessageAnswer fallback = platform::MessageAnswer::Ok);
    MessageBoxAnswers(const MessageBoxAnswers &) = delete;
    MessageBoxAnswers &operator=(const MessageBoxAnswers &) = delete;

    void queue(platform::MessageAnswer answer) { m_answers.push_back(answer); }
    const std::vector<platform::MessageRequest> &requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

private:
    std::deque<platform::MessageAnswer> m_answers;
    platform::MessageAnswer m_fallback;
    std::vector<platform::MessageRequest> m_requests;
    ScopedOverride<platform::MessageHandler> m_handler; // last: goes first, before what it uses
};

// Records every URL the program asks the platform to open, opening none.
class UrlRecorder
{
public:
    UrlRecorder();
    UrlRecorder(const UrlRecorder &) = delete;
    UrlRecorder &operator=(const UrlRecorder &) = delete;
    const std::vector<QUrl> &urls() const { return m_urls; }

private:
    std::vector<QUrl> m_urls;
    ScopedOverride<platform::UrlHandler> m_handler; // last: goes first, before what it uses
};

// The default locale while it lives; the one before comes back when it ends, also when a
// test fails half-way.
class ScopedDefaultLocale
{
public:
    explicit ScopedDefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(m_previous); }
    ScopedDefaultLocale(const ScopedDefaultLocale &) = delete;
    ScopedDefaultLocale &operator=(const ScopedDefaultLocale &) = delete;

private:
    QLocale m_previous; // a default-constructed QLocale is the default at that moment
};

QString fixturePath(const QString &relative);

// A folder in mode 555 while it lives: it takes no new file, its files stay writable.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(QString path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    QString m_path;
};

// Whether the tests run under CI (CI=true), where every service they need must be there.
bool underCi();

// See OSTREL_RUN_UNPRIVILEGED.
struct UnprivilegedRun
{
    enum Outcome { Here, Elsewhere, Unavailable } outcome;
    QString why; // for Unavailable
};
UnprivilegedRun runUnprivileged();

} // namespace testing_support

// For a test that needs something of the machine that may be missing (a print queue, a
// tool, an unprivileged user): skips the test, but fails it under CI, where a skip would
// leave the run green while the test never ran.
#define OSTREL_SKIP_OR_FAIL_UNDER_CI(why)                                                          \
    do {                                                                                           \
        if (testing_support::underCi())                                                            \
            GTEST_FAIL() << "CI=true, yet: " << why;                                               \
        GTEST_SKIP() << why;                                                                       \
    } while (false)

// For tests of file permissions, which do not bind root. Run as root, the current test runs
// once more in a child process of the test program as the user nobody, the child's failures
// become this test's, and the test ends here. Run as anyone else, the test goes on in this
// process. Where no child can run as nobody the test skips (fails under CI).
#define OSTREL_RUN_UNPRIVILEGED()                                                                  \
    do {                                                                                           \
        const testing_support::UnprivilegedRun run_ = testing_support::runUnprivileged();          \
        if (run_.outcome == testing_support::UnprivilegedRun::Elsewhere)                           \
            return;                                                                                \
        if (run_.outcome == testing_support::UnprivilegedRun::Unavailable)                         \
            OSTREL_SKIP_OR_FAIL_UNDER_CI(run_.why.toStdString());                                  \
    } while (false)
