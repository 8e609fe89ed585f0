/*
 * Builds a scratch machine in a temporary directory (a share folder of default files, a bin folder
 * and a home path) and passes chooseDataFolder a DataFolderPlaces of four paths into it: an
 * optional folder named on the command line, bin/Data beside the program, the per-user folder and
 * the defaults folder. Each test reads the returned kind, dir, problem and unusable fields, then
 * checks on disk which files were copied or left alone. The last test calls seedDataFolder
 * directly, whose result lists the default files it could not copy.
 */
#include "platform/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::DataFolderChoice;
using platform::DataFolderPlaces;

namespace {

// A scratch machine: an installed program's default files, a program folder and a home.
class DataFolderTest : public ::testing::Test
{
protected:
    // Runs before each test, so every test starts from the same two defaults and no Data folder.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        write(QStringLiteral("share/ANTENNAS.QVD"), "Dipole\r\n");
        write(QStringLiteral("share/TOD.QVD"), "A tip\r\n");
        // The default is made owner-read-only so the first test can show that the user's copy is
        // still writable.
        QFile::setPermissions(path(QStringLiteral("share/TOD.QVD")), QFile::ReadOwner);
        // bin exists but holds no Data, so places() with no argument falls past the portable
        // folder to the per-user one.
        QDir().mkpath(path(QStringLiteral("bin")));
    }

    // Names are relative to the root and use '/' separators, which QFile accepts on every
    // platform.
    QString path(const QString &name) const { return m_root.path() + QLatin1Char('/') + name; }
    void write(const QString &name, const QByteArray &bytes) const
    {
        // Parent folders are made first so nested names such as home/.local/share/... can be
        // written in one call.
        QDir().mkpath(QFileInfo(path(name)).path());
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        // A missing file reads as this marker rather than as empty bytes, so it can never pass for
        // an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    DataFolderPlaces places(const QString &explicitDir = {}) const
    {
        // An empty explicitDir stays an empty QString, meaning no folder was named; any other name
        // is taken relative to the root.
        return {explicitDir.isEmpty() ? QString() : path(explicitDir),
                path(QStringLiteral("bin/Data")),
                path(QStringLiteral("home/.local/share/Ostrel/Ostrelsim")),
                path(QStringLiteral("share"))};
    }

    // QTemporaryDir removes its whole tree when the fixture is destroyed.
    QTemporaryDir m_root;
};

} // namespace

TEST_F(DataFolderTest, FirstStartCreatesTheUsersFolderWithTheDefaultsAndAnotherStartKeepsTheirs)
{
    const DataFolderChoice first = chooseDataFolder(places());
    EXPECT_EQ(first.kind, DataFolderChoice::Kind::PerUser);
    EXPECT_EQ(first.dir, path(QStringLiteral("home/.local/share/Ostrel/Ostrelsim")));
    EXPECT_TRUE(first.problem.isEmpty()) << first.problem.toStdString();
    EXPECT_EQ(read(QStringLiteral("home/.local/share/Ostrel/Ostrelsim/ANTENNAS.QVD")),
              "Dipole\r\n");
    // The user's copy of a read-only default is theirs to change.
    EXPECT_TRUE(QFileInfo(first.dir + QStringLiteral("/TOD.QVD")).isWritable());

    // The user edits one file and deletes the other, so the second call must keep the edit and
    // restore only what is missing.
    write(QStringLiteral("home/.local/share/Ostrel/Ostrelsim/ANTENNAS.QVD"), "My Yagi\r\n");
    QFile::remove(first.dir + QStringLiteral("/TOD.QVD"));
    const DataFolderChoice second = chooseDataFolder(places());
    EXPECT_EQ(second.dir, first.dir);
    EXPECT_EQ(read(QStringLiteral("home/.local/share/Ostrel/Ostrelsim/ANTENNAS.QVD")),
              "My Yagi\r\n");
    EXPECT_EQ(read(QStringLiteral("home/.local/share/Ostrel/Ostrelsim/TOD.QVD")), "A tip\r\n");
}

TEST_F(DataFolderTest, AnyDataBesideTheProgramIsThePortableFolderAndIsNotSeeded)
{
    // A read-only or damaged Data is still the user's: the program's messages tell about it.
    for (const char *state : {"folder", "file"}) {
        SCOPED_TRACE(state);
        // Both removals run every time because the previous iteration may have left either a
        // folder or a file at bin/Data.
        QDir(path(QStringLiteral("bin/Data"))).removeRecursively();
        QFile::remove(path(QStringLiteral("bin/Data")));
        if (QByteArray(state) == "folder")
            ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("bin/Data"))));
        else
            write(QStringLiteral("bin/Data"), "not a folder");
        const DataFolderChoice choice = chooseDataFolder(places());
        EXPECT_EQ(choice.kind, DataFolderChoice::Kind::Portable);
        EXPECT_EQ(choice.dir, path(QStringLiteral("bin/Data")));
        EXPECT_TRUE(choice.problem.isEmpty());
        // Neither the portable folder is seeded nor the home tree created, so choosing Portable
        // touches nothing else.
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("bin/Data/ANTENNAS.QVD"))));
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("home"))));
    }
}

TEST_F(DataFolderTest, AFolderNamedOnTheCommandLineWinsAndIsCreatedAndSeeded)
{
    // bin/Data exists, yet the named folder must still win over it.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("bin/Data"))));
    write(QStringLiteral("mine/ANTENNAS.QVD"), "Loop\r\n");
    for (const char *dir : {"mine", "new/deeper"}) {
        SCOPED_TRACE(dir);
        const DataFolderChoice choice = chooseDataFolder(places(QString::fromLatin1(dir)));
        EXPECT_EQ(choice.kind, DataFolderChoice::Kind::Explicit);
        EXPECT_EQ(choice.dir, path(QString::fromLatin1(dir)));
        EXPECT_FALSE(choice.unusable);
        EXPECT_EQ(read(QString::fromLatin1(dir) + QStringLiteral("/TOD.QVD")), "A tip\r\n");
    }
    EXPECT_EQ(read(QStringLiteral("mine/ANTENNAS.QVD")), "Loop\r\n");
    // new/deeper did not exist, so it and its parent are created and given every default.
    EXPECT_EQ(read(QStringLiteral("new/deeper/ANTENNAS.QVD")), "Dipole\r\n");
}

TEST_F(DataFolderTest, UnusableFoldersAreReportedWithTheirName)
{
    // A file where a folder must be stops even root from making it.
    write(QStringLiteral("afile"), "x");
    const DataFolderChoice named = chooseDataFolder(places(QStringLiteral("afile")));
    EXPECT_TRUE(named.unusable);
    EXPECT_TRUE(named.problem.contains(path(QStringLiteral("afile"))))
        << named.problem.toStdString();
    // Asking for a folder below a file must fail to create it, and the problem names that failure.
    const DataFolderChoice below = chooseDataFolder(places(QStringLiteral("afile/sub")));
    EXPECT_TRUE(below.unusable);
    EXPECT_TRUE(below.problem.contains(QStringLiteral("could not be created")))
        << below.problem.toStdString();

    // A home where nothing can be made: the run goes on, without its files, and says so.
    write(QStringLiteral("home/.local"), "x");
    const DataFolderChoice perUser = chooseDataFolder(places());
    EXPECT_EQ(perUser.kind, DataFolderChoice::Kind::PerUser);
    EXPECT_FALSE(perUser.unusable);
    EXPECT_TRUE(perUser.problem.contains(QStringLiteral("cannot save")))
        << perUser.problem.toStdString();
    // With no per-user path at all, the choice must still report a problem rather than pass
    // silently.
    DataFolderPlaces noHome = places();
    noHome.perUserDir.clear();
    EXPECT_FALSE(chooseDataFolder(noHome).problem.isEmpty());
}

TEST_F(DataFolderTest, SeedingKeepsEveryEntryThatIsThereAndListsWhatFailed)
{
    const QString dir = path(QStringLiteral("target"));
    ASSERT_TRUE(QDir().mkpath(dir));
    // A dangling link and a directory in a default file's place stay as they are.
    ASSERT_TRUE(
        QFile::link(path(QStringLiteral("nowhere")), dir + QStringLiteral("/ANTENNAS.QVD")));
    // A directory stands where TOD.QVD would go; seeding must leave it and report nothing.
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/TOD.QVD")));
    EXPECT_TRUE(platform::seedDataFolder(dir, path(QStringLiteral("share"))).isEmpty());
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/ANTENNAS.QVD")).isSymLink());
    // The copy did not write through the dangling link to its target.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("nowhere"))));
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("/TOD.QVD")).isDir());
    // A defaults folder that does not exist has nothing to copy, so nothing is listed as failed.
    EXPECT_TRUE(platform::seedDataFolder(dir, path(QStringLiteral("no-such"))).isEmpty());
    // A folder that is missing takes no file.
    EXPECT_EQ(platform::seedDataFolder(path(QStringLiteral("gone")), path(QStringLiteral("share"))),
              (QStringList{QStringLiteral("ANTENNAS.QVD"), QStringLiteral("TOD.QVD")}));
}
