/*
 * Builds the about box's texts from the publisher constants and the running system's details.
 * These are the product and version line, the system line, the program and data paths, and a
 * mailto link. The link's subject repeats both the product line and the system line.
 */
#include "shell/AboutTexts.h"

#include "shell/Publisher.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Major 2 and minor 5 give "Version 2.5", followed by a space and the file description.
QString productAndVersion()
{
    return QString::fromLatin1(Publisher::ProductName) + QStringLiteral(", Version ") +
           QString::number(Publisher::VersionMajor) + QLatin1Char('.') +
           QString::number(Publisher::VersionMinor) + QLatin1Char(' ') +
           QString::fromLatin1(Publisher::FileDescription);
}

} // namespace

QString AboutAppInfoText(const OSVersionInfo &os)
{
    return productAndVersion() + QStringLiteral(", for ") + os.OSName;
}

QString AboutVersionText(const OSVersionInfo &os)
{
    return QStringLiteral("Running on ") + os.OSName + QLatin1Char(' ') + os.OSVersion +
           QStringLiteral(" Build ") + os.BuildNumber + QStringLiteral(" (") + os.ServicePack +
           QLatin1Char(')');
}

QString AboutPathText(const QString &applicationFilePath, const QString &dataDir)
{
    const QFileInfo file(applicationFilePath);
    // The program path keeps '/' separators, while the data folder is cleaned and shown with the
    // platform's native separators.
    return file.absolutePath() + QLatin1Char('/') + file.fileName() + QStringLiteral("\nData: ") +
           QDir::toNativeSeparators(QDir::cleanPath(dataDir));
}

QString AboutMailLink(const OSVersionInfo &os)
{
    // The body holds only the salutation and a trailing comma.
    return QStringLiteral("mailto:") + QString::fromLatin1(Publisher::MaintainerEMail) +
           QStringLiteral("?subject=") + QStringLiteral("Comments on ") + productAndVersion() +
           QStringLiteral(", ") + AboutVersionText(os) + QStringLiteral("&Body=") +
           QString::fromLatin1(Publisher::MailSalutation) + QLatin1Char(',');
}
