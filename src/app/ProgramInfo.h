#pragma once

// The program's own public details: the About box's links and credits and
// the main window's hint. The addresses are on reserved example domains
// until the project has a public home.
namespace ProgramInfo {

inline constexpr const char* HomePage = "https://trayvo.example.org/";
inline constexpr const char* MailAddress = "trayvo@example.org";
inline constexpr const char* Author = "the Trayvo developers";
// What the program is built with, named in the credits: each platform's
// folder says.
extern const char* const Tools;

}
