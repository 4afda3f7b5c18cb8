#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QFileDialog;
class QLineEdit;

// Keeps the name typed in a save dialog when another file type is chosen: only its suffix
// changes, and only when it ends with the suffix of one of the dialog's types ("zprava.pdf"
// becomes "zprava.csv"; "10. 2026 - říjen prostý" stays as typed). Qt's own dialog takes
// whatever follows the name's last dot for a suffix and replaces it, which cuts a name
// like "10. 2026 - říjen" down to "10.csv". A dialog without Qt's own widgets (the desktop's
// native one) keeps names by itself and is left alone.
class CSaveNameKeeper : public QObject
{
    Q_OBJECT

public:
    explicit CSaveNameKeeper(QFileDialog& dialog);

    // The name typed, with its suffix changed to strSuffix (without the dot) when it ends
    // with one of the suffixes of the dialog's types.
    static QString WithSuffixFor(const QString& strTyped, const QStringList& suffixes, const QString& strSuffix);
    // "*.csv" patterns of a filter ("CSV (*.csv)") as suffixes ("csv").
    static QStringList SuffixesOf(const QString& strFilter);

private:
    void OnTypeChosen(int nIndex);

    QFileDialog& m_dialog;
    QLineEdit* m_pName = nullptr;
    QComboBox* m_pTypes = nullptr;
};
