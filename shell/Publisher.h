#pragma once
// What the publisher of the program decides: product name, program name, the one-line
// description and where users find the product and its maintainer. Kept here alone so that
// a publisher changes one file; the version is set once, by project() in CMakeLists.txt.
// main() hands the names and the version to QCoreApplication, where the lower layers find
// them.

#include "shell/ProductVersion.h"

#include <QString>

namespace Publisher {

inline constexpr char ProductName[] = "Ostrel";
// The per-user option store's application name (its organisation is ProductName), and the
// executable's name, which app/CMakeLists.txt and the scripts spell out as well.
inline constexpr char ProgramName[] = "Ostrelsim";
inline constexpr int VersionMajor = ProductVersion::Major;
inline constexpr int VersionMinor = ProductVersion::Minor;
inline constexpr const char *VersionText = ProductVersion::Text;
inline constexpr char FileDescription[] = "Through-Line RF Wattmeter Emulator";
// The reverse-DNS id of the desktop entry, the icon and the AppStream file, which CMake makes
// from the home page's domain and ProgramName (cmake/Publisher.cmake) and so spells the same
// in the install rules and here.
inline constexpr const char *DesktopId = ProductVersion::AppId;

inline constexpr char HomePageAddress[] = "https://ostrel.example.org/";
inline constexpr char MaintainerEMail[] = "maintainer@ostrel.example.org";
// One word that opens the body of a comment mail, followed there by a comma.
inline constexpr char MailSalutation[] = "Hello";

// A text with the product's name in place of %1: "About %1" gives "About Ostrel". Window
// titles and tooltips name the product through this.
inline QString withProductName(const char *text)
{
    return QString::fromLatin1(text).arg(QLatin1String(ProductName));
}

} // namespace Publisher
