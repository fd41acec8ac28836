#pragma once
// The boot of Allegro and of the managers, the post-boot steps that choose the
// first screen, and the teardown. Tests use the same steps to build a world.

// Installs Allegro and its addons, input devices, the event queue and the timer.
bool BootAllegro();
// Creates the managers in their fixed order; false when the display failed.
bool BootManagers();
void RegisterEventSources();
void LoadStartupResources();
void RunPostBoot();
// Destroys whatever exists, in teardown order; prints nothing.
void Teardown();
// Ends the process right after the teardown, without waiting for the library's
// own threads to wind down; returns only in sanitizer builds, whose leak check
// runs at the normal exit.
void EndProcess();
