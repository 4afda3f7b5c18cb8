/*
 * Gives the application a translator for Qt's own texts, which the application owns, or deletes it
 * at once when its file cannot be loaded.
 */
#include "framework/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

bool InstallQtTranslations(QCoreApplication& app)
{
    auto* pTranslator = new QTranslator(&app);
    if (!pTranslator->load(u"qtbase_cs"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete pTranslator;
        return false;
    }
    return QCoreApplication::installTranslator(pTranslator);
}
