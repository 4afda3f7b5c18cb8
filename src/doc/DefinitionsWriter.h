#pragma once

#include <QByteArray>
#include <QString>

class CMekaro1Doc;
class QIODevice;

// Writes a statement's code list (codes, names and prices of the three tables; no figures)
// as the three texts of the practice's code list:
//   "definice2.txt"  a plain-text copy that nothing reads,
//   "definice.xml"   the definitions the code list loader reads (ASCII only, no names),
//   "titles.def"     one name per line in code page 1250, line n for title number n.
// Lines end in CR LF on every platform; prices are "%.2f" with "." whatever the locale.
class CDefinitionsWriter
{
public:
    explicit CDefinitionsWriter(const CMekaro1Doc& doc);

    QByteArray TextDefinitions() const;
    QByteArray XmlDefinitions() const;
    QByteArray Titles() const;

    // Each writes its text to an open device; false with *pstrError set when the device
    // does not take all of it.
    bool WriteTextDefinitions(QIODevice& device, QString* pstrError = nullptr) const;
    bool WriteXmlDefinitions(QIODevice& device, QString* pstrError = nullptr) const;
    bool WriteTitles(QIODevice& device, QString* pstrError = nullptr) const;

private:
    static bool WriteAll(QIODevice& device, const QByteArray& text, QString* pstrError);

    const CMekaro1Doc& m_doc;
};
