#pragma once

// Asks the X server, when the application runs on one, to repeat a held key
// by key presses alone, without the release before each one. Elsewhere
// (Wayland, off-screen) it does nothing.
void EnableDetectableAutoRepeat();
