#pragma once

class QCoreApplication;

// Loads Qt's own Czech translations (qtbase_cs) from Qt's translations folder, so that the
// standard dialogs and buttons speak Czech like the rest of the program. False when they are
// not installed; the program then runs with Qt's English texts.
bool InstallQtTranslations(QCoreApplication& app);
