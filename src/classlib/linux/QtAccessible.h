#pragma once

// Lets Qt's accessibility (and through it the desktop's bus) see the
// controls of every form window: each window answers for its form, and each
// control gets an interface of its own. Installs once; later calls do
// nothing.
void InstallQtAccessible();
