#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QMimeData;
class QWidget;

// Statements dropped on a window (from a file manager) are opened: a drag that carries
// local ".mkr" files is accepted, anything else refused, and the drop opens each of its
// statements through the callback, in the order they came.
class CStatementDrop : public QObject
{
    Q_OBJECT

public:
    using Opener = std::function<void(const QString& strPath)>;

    CStatementDrop(QWidget& window, Opener open);

    // The statements a drag carries (local files named *.mkr, in any case).
    static QStringList StatementsOf(const QMimeData* pData);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    Opener m_open;
};
