#pragma once

// Starts the window: Qt's Czech translations, the application object, its start-up and the
// event loop. Returns the program's exit status (1 when start-up fails).
int RunMekaroWindow(int& argc, char** argv);
