#pragma once

#include <QString>
#include <QStringList>

// The help's pages, bundled with the program, and which page each dialog's F1 opens.
namespace HelpPages {

// The resource folder of the pages.
QString Folder();
// The page names in the order of the contents ("index" first).
QStringList Names();
// The page of a dialog template; the contents when the dialog has none of its own.
QString ForDialog(unsigned nTemplateID);

} // namespace HelpPages
