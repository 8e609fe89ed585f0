#pragma once
// What the publisher of the program decides: product name, version, the one-line description
// and where users find the product and its maintainer. Kept here alone so that a publisher
// changes one file.

namespace Publisher {

inline constexpr char ProductName[] = "Ostrel";
inline constexpr int VersionMajor = 2;
inline constexpr int VersionMinor = 1;
inline constexpr char FileDescription[] = "Through-Line RF Wattmeter Emulator";

inline constexpr char HomePageAddress[] = "https://ostrel.example.org/";
inline constexpr char MaintainerEMail[] = "maintainer@ostrel.example.org";
// One word that opens the body of a comment mail, followed there by a comma.
inline constexpr char MailSalutation[] = "Hello";

} // namespace Publisher
