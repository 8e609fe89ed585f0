#pragma once
// Some conditions are fixed when a program starts (a screen's scale, the screens there are):
// a test sets them up for a child process of its own test program, which runs only the
// disabled tests of one suite; they are disabled in the ordinary run.

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace testing_support {

// Runs the disabled tests of suite in a child process with environment changed by extra, and
// expects all of them, count in number, to pass.
inline void expectDisabledTestsPassInChild(const char *suite, const QProcessEnvironment &extra,
                                           int count)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &name : extra.keys())
        env.insert(name, extra.value(name));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=%1.DISABLED_*").arg(QLatin1String(suite))});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] %1 tests").arg(count).toLatin1()))
        << output.toStdString();
}

} // namespace testing_support
