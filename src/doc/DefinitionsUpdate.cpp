// Writing a statement's code list back as the practice's code list ("Aktualizovat").
//
// The three files are written to temporary files first and replace the old ones only when
// all three were written in full, so a failure (a file that cannot be created, a full disk)
// leaves the old definitions and titles as they were and the command stays enabled.
#include "doc/DefinitionsWriter.h"
#include "doc/Mekaro1Doc.h"

#include "framework/core/SafeSave.h"

#include <QFile>
#include <QSaveFile>

#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct DefinitionsOutput
{
    QString strFileName;
    QString strFailureMessage;
    QByteArray (CDefinitionsWriter::*pfnText)() const;
};

// In the order the files are opened and written.
enum OutputIndex { kText = 0, kXml = 1, kTitles = 2 };

std::array<DefinitionsOutput, 3> DefinitionsOutputs()
{
    // The message about the XML file names "definice2.xml", as users of the program know it.
    return {{
        {u"definice2.txt"_s, u"Nemohu otevřít soubor definice2.txt pro aktualizaci!!"_s,
         &CDefinitionsWriter::TextDefinitions},
        {u"definice.xml"_s, u"Nemohu otevřít soubor definice2.xml pro aktualizaci!!"_s,
         &CDefinitionsWriter::XmlDefinitions},
        {u"titles.def"_s, u"Nemohu otevřít soubor titles.def!!"_s, &CDefinitionsWriter::Titles},
    }};
}

std::optional<QByteArray> ReadWholeFile(const QString& strPath)
{
    QFile file(strPath);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Puts the titles file back as it was before the update (or removes it when there was none).
void RestoreTitles(const QString& strPath, const std::optional<QByteArray>& oldTitles)
{
    if (!oldTitles) {
        QFile::remove(strPath);
        return;
    }
    QSaveFile file(strPath);
    QString strError;
    if (CSafeSave::Open(file, &strError) && file.write(*oldTitles) == oldTitles->size())
        CSafeSave::Commit(file, &strError);
}

} // namespace

bool CMekaro1Doc::WriteDefinitions()
{
    const CDefinitionsWriter writer(*this);
    const std::array<DefinitionsOutput, 3> outputs = DefinitionsOutputs();
    std::array<std::unique_ptr<QSaveFile>, 3> files;

    // Write all three into temporary files; nothing replaces an old file yet. A file not
    // committed is discarded when its QSaveFile goes.
    for (size_t i = 0; i < outputs.size(); ++i) {
        files[i] = CreateSaveFile(m_codeListDir.filePath(outputs[i].strFileName));
        const QByteArray text = (writer.*outputs[i].pfnText)();
        QString strError;
        if (!CSafeSave::Open(*files[i], &strError) || files[i]->write(text) != text.size()
            || !CSafeSave::Flush(*files[i], &strError)) {
            AfxMessageBox(outputs[i].strFailureMessage);
            return false;
        }
    }

    // The plain-text copy is read by nothing, so it goes first. Then the titles and the
    // definitions, which belong together: should the definitions fail to replace the old
    // file, the old titles are put back so that the pair still matches.
    QString strError;
    if (!CSafeSave::Commit(*files[kText], &strError)) {
        AfxMessageBox(outputs[kText].strFailureMessage);
        return false;
    }
    const QString strTitlesPath = m_codeListDir.filePath(outputs[kTitles].strFileName);
    const std::optional<QByteArray> oldTitles = ReadWholeFile(strTitlesPath);
    if (!CSafeSave::Commit(*files[kTitles], &strError)) {
        AfxMessageBox(outputs[kTitles].strFailureMessage);
        return false;
    }
    if (!CSafeSave::Commit(*files[kXml], &strError)) {
        RestoreTitles(strTitlesPath, oldTitles);
        AfxMessageBox(outputs[kXml].strFailureMessage);
        return false;
    }

    SetCodeListChanged(false);
    return true;
}
