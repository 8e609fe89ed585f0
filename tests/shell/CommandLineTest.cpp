#include "shell/CommandLine.h"

#include <gtest/gtest.h>

namespace {

CommandLine parse(std::initializer_list<const char *> arguments)
{
    QStringList list{QStringLiteral("Ostrelsim")};
    for (const char *a : arguments)
        list.append(QString::fromUtf8(a));
    return parseCommandLine(list);
}

} // namespace

TEST(CommandLineTest, OptionsTable)
{
    using Action = CommandLine::Action;
    const struct Case
    {
        const char *name;
        std::initializer_list<const char *> arguments;
        Action action;
        const char *dataDir;
        const char *textHas;
    } cases[] = {
        {"nothing", {}, Action::Run, "", ""},
        {"data-dir", {"--data-dir", "/tmp/my data"}, Action::Run, "/tmp/my data", ""},
        {"data-dir=", {"--data-dir=rel/dir"}, Action::Run, "rel/dir", ""},
        {"help", {"--help"}, Action::Help, "", "--data-dir <DIR>"},
        {"short help", {"-h"}, Action::Help, "", "--version"},
        {"help beside a mistake", {"--bogus", "--help"}, Action::Help, "", "Usage:"},
        {"version", {"--version"}, Action::Version, "", "Ostrelsim 2.1\n"},
        {"short version", {"-v"}, Action::Version, "", "Ostrelsim 2.1\n"},
        {"unknown", {"--bogus"}, Action::Error, "", "Unknown option 'bogus'"},
        {"unknown names the help", {"--bogus"}, Action::Error, "", "Ostrelsim --help"},
        {"missing value", {"--data-dir"}, Action::Error, "", "Missing value after '--data-dir'"},
        {"empty value", {"--data-dir="}, Action::Error, "", "--data-dir needs"},
        {"stray argument", {"file.txt"}, Action::Error, "", "Unexpected argument 'file.txt'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.dataDir, QString::fromUtf8(c.dataDir));
        EXPECT_TRUE(line.text.contains(QString::fromUtf8(c.textHas))) << line.text.toStdString();
    }
}
