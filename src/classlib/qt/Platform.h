#pragma once

// The platform underneath the class library. Free of Qt headers, so that every
// layer may call it.

// Creates the one application object of the process when none exists yet, so
// that fonts, text and the desktop palette work in tools and tests without any
// other set-up; installs the font substitutions once. Without a display it
// selects the off-screen platform. Safe to call any number of times.
void EnsurePlatform();

// The logical resolution of the primary screen in pixels per inch; 96 while no
// application object exists.
int PlatformScreenPixelsPerInch();

// Names the program to the desktop: the .desktop file (without its ending) its
// windows belong to, and the icon they show, as the bytes of a PNG image.
void SetProgramIdentity(const char* DesktopFileName, const unsigned char* IconPng, unsigned long IconSize);

// True when there is a screen to show windows on: a display is named, or a
// platform was chosen explicitly.
bool DisplayAvailable();
