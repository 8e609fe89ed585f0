/*
 * Implements the test helpers that take over the program's seams for one scope. TempDataDir points
 * the data directory at its own temporary folder. MessageBoxAnswers records message boxes and
 * answers them from a queue, and UrlRecorder records URL requests. Each helper holds a
 * ScopedOverride, so the previous handler comes back when it is destroyed. runUnprivileged runs
 * the current test in a child copy of this test program as the user nobody when the process is
 * root, and returns Here, Unavailable with a reason, or Elsewhere.
 */
#include "tests/support/TestSupport.h"

#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace testing_support {

// The data-directory handler is installed before any default file is copied. Its lambda captures
// this, so it answers only while this object lives.
TempDataDir::TempDataDir(bool withDefaults)
    : m_dataDir(&platform::setDataDirHandler, [this] { return path(); })
{
    if (withDefaults) {
        // Copies of files in the source tree may come read-only: the test owns its copy.
        const QDir defaults(QStringLiteral(OSTREL_DEFAULT_DATA));
        // Copies every regular file of the default data folder, then gives the owner read and
        // write, so a test can rewrite a copy or change its permissions.
        for (const QString &name : defaults.entryList(QDir::Files)) {
            QFile::copy(defaults.filePath(name), file(name));
            QFile(file(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
    }
}

QString TempDataDir::path() const
{
    // Ends with a slash so a file name can be appended directly, as file() and the tests do.
    return m_dir.path() + QLatin1Char('/');
}

QString TempDataDir::file(const QString &name) const
{
    return path() + name;
}

void TempDataDir::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(file(name));
    // A fixture that cannot be written fails the current test but does not stop it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ADD_FAILURE() << "cannot write fixture " << name.toStdString();
    f.write(bytes);
}

QByteArray TempDataDir::read(const QString &name) const
{
    QFile f(file(name));
    // A missing or unreadable file reads as an empty array.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void TempDataDir::remove(const QString &name) const
{
    QFile::remove(file(name));
}

// Each request is recorded first; queued answers are handed out in order, and once they run out
// every further box gets the fallback.
MessageBoxAnswers::MessageBoxAnswers(platform::MessageAnswer fallback)
    : m_fallback(fallback),
      m_handler(&platform::setMessageHandler, [this](const platform::MessageRequest &request) {
          m_requests.push_back(request);
          if (m_answers.empty())
              return m_fallback;
          const platform::MessageAnswer answer = m_answers.front();
          m_answers.pop_front();
          return answer;
      })
{
}

// Records each URL and returns true for it.
UrlRecorder::UrlRecorder()
    : m_handler(&platform::setUrlHandler, [this](const QUrl &url) {
          m_urls.push_back(url);
          return true;
      })
{
}

bool underCi()
{
    // CI set to true or 1, in any letter case and with surrounding spaces, counts as a CI run; any
    // other value, or none, does not.
    const QByteArray ci = qgetenv("CI").trimmed().toLower();
    return ci == "true" || ci == "1";
}

UnprivilegedRun runUnprivileged()
{
    // Not root: the test can run in this process as it is.
    if (geteuid() != 0)
        return {UnprivilegedRun::Here, {}};
    const passwd *user = getpwnam("nobody");
    if (!user)
        return {UnprivilegedRun::Unavailable, QStringLiteral("there is no user nobody")};
    const uid_t uid = user->pw_uid;
    const gid_t gid = user->pw_gid;
    // Builds Suite.Test so the gtest filter selects only the current test in the child.
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    const QString name =
        QStringLiteral("%1.%2").arg(QLatin1String(test->test_suite_name()), test->name());

    QProcess child;
    // The child makes its own runtime and settings directories: root's are closed to it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Runs in the child between fork and exec; a failed drop must not run the test as root.
    constexpr int CannotDrop = 126;
    // Supplementary groups are cleared first, then the group, then the user, because after setuid
    // the process could no longer change its groups.
    child.setChildProcessModifier([uid, gid] {
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
            _exit(CannotDrop);
    });
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + name, QStringLiteral("--gtest_color=no")});
    // A child that cannot even start makes the unprivileged run unavailable rather than failed.
    if (!child.waitForStarted(10000))
        return {UnprivilegedRun::Unavailable,
                QStringLiteral("the user nobody cannot run %1: %2")
                    .arg(QCoreApplication::applicationFilePath(), child.errorString())};
    // A child still running after 60 s is killed and waited for, and the test is failed; Elsewhere
    // is still returned because the test ran in the child.
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        ADD_FAILURE() << "as the user nobody, " << name.toStdString() << " did not finish in 60 s";
        return {UnprivilegedRun::Elsewhere, {}};
    }
    // Exit code 126 comes from the modifier's failed drop and is reported as unavailable, not as a
    // test failure.
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == CannotDrop)
        return {UnprivilegedRun::Unavailable, QStringLiteral("could not become the user nobody")};
    const QString output = QString::fromLocal8Bit(child.readAll());
    // Passed, neither skipped nor filtered away.
    const bool passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                        output.contains(QStringLiteral("[       OK ] ") + name);
    if (!passed)
        ADD_FAILURE() << "as the user nobody (uid " << uid << "), " << name.toStdString()
                      << " did not pass:\n"
                      << output.toStdString();
    return {UnprivilegedRun::Elsewhere, {}};
}

ReadOnlyFolder::ReadOnlyFolder(QString path) : m_path(std::move(path))
{
    // Clears write for everyone while keeping read and traverse: files inside can still be opened
    // and changed, but no entry can be added, removed or renamed.
    EXPECT_TRUE(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::ExeGroup |
                                                  QFile::ReadOther | QFile::ExeOther));
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    // Gives the owner back read, write and traverse so the enclosing temporary directory can be
    // removed; the group and other bits stay cleared.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString fixturePath(const QString &relative)
{
    // Fixture paths are resolved against the folder named by the OSTREL_TEST_FIXTURES macro.
    return QStringLiteral(OSTREL_TEST_FIXTURES) + QLatin1Char('/') + relative;
}

} // namespace testing_support
