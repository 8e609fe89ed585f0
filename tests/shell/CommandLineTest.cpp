/*
 * Tests parseCommandLine, which turns an argument list into a CommandLine holding an action, a
 * data folder, the export file and filters, and a text to print. parse puts the program name
 * first, as a real argument list has it, so each case lists only its options. The first table
 * covers the run, help, version and error outcomes, and the second covers the logbook export
 * request with its antenna and band filters.
 */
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
    // The cases show that --help wins over an earlier unknown option, that a value can follow the
    // option or come after "=", and that an empty value after "=" is an error rather than an empty
    // folder.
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
        // An empty textHas is contained in every string, so the cases that give "" check nothing
        // about the text.
        EXPECT_TRUE(line.text.contains(QString::fromUtf8(c.textHas))) << line.text.toStdString();
    }
}

// The logbook export's options: a request with its filters, or one line saying what is wrong.
TEST(CommandLineTest, ExportOptionsTable)
{
    using Action = CommandLine::Action;
    // An empty file means the parse must fail, and a nullptr filter means that filter must be
    // absent. The cases show that options may come in any order, that only the first "=" splits
    // name from value ("a=b.csv"), and that a second --export-csv, an unknown option or a stray
    // word is refused.
    const struct Case
    {
        const char *name;
        std::initializer_list<const char *> arguments;
        const char *file;    // empty: refused
        const char *antenna; // nullptr: no filter
        const char *band;
    } cases[] = {
        {"file only", {"--export-csv", "out.csv"}, "out.csv", nullptr, nullptr},
        {"both filters",
         {"--band", "40 Meters Mid", "--export-csv", "a b.csv", "--antenna", "Dipole \"N\""},
         "a b.csv",
         "Dipole \"N\"",
         "40 Meters Mid"},
        {"equals form", {"--export-csv=x.csv", "--antenna=-odd-"}, "x.csv", "-odd-", nullptr},
        {"value after equals with equals", {"--export-csv=a=b.csv"}, "a=b.csv", nullptr, nullptr},
        {"beside a data folder",
         {"--data-dir", "d", "--export-csv", "e.csv"},
         "e.csv",
         nullptr,
         nullptr},
        {"antenna without file", {"--antenna", "Dipole"}, "", nullptr, nullptr},
        {"missing value", {"--export-csv"}, "", nullptr, nullptr},
        {"option as value", {"--export-csv", "--band", "X"}, "", nullptr, nullptr},
        {"empty value", {"--export-csv", ""}, "", nullptr, nullptr},
        {"empty after equals", {"--export-csv=x.csv", "--band="}, "", nullptr, nullptr},
        {"twice", {"--export-csv", "a", "--export-csv", "b"}, "", nullptr, nullptr},
        {"unknown option", {"--export-csv", "a", "--colour"}, "", nullptr, nullptr},
        {"stray word", {"--export-csv", "a", "b"}, "", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine line = parse(c.arguments);
        // Every case names an export option, even "antenna without file", so exportAsked is set
        // whether or not the parse succeeds.
        EXPECT_TRUE(line.exportAsked);
        // The case's empty file string marks a refused parse.
        if (!*c.file) {
            EXPECT_EQ(line.action, Action::Error);
            EXPECT_TRUE(line.text.startsWith(QStringLiteral("Ostrelsim: ")));
            // A refused export gives exactly one line of text, starting with the program name.
            EXPECT_EQ(line.text.count(u'\n'), 1) << line.text.toStdString();
            continue;
        }
        ASSERT_EQ(line.action, Action::ExportCsv) << line.text.toStdString();
        EXPECT_EQ(line.exportFile, QString::fromUtf8(c.file));
        EXPECT_EQ(line.antenna,
                  c.antenna ? std::optional(QString::fromUtf8(c.antenna)) : std::nullopt);
        EXPECT_EQ(line.bandItem, c.band ? std::optional(QString::fromUtf8(c.band)) : std::nullopt);
    }
    EXPECT_FALSE(parse({}).exportAsked);
    // exportAsked stays false for no arguments, for an option that only begins with
    // "--export-csv", and for an unrelated option with its value.
    EXPECT_FALSE(parse({"--export-csvfile"}).exportAsked);
    EXPECT_FALSE(parse({"-platform", "xcb"}).exportAsked);
}
