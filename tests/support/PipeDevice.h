#pragma once

#include <QByteArray>
#include <QIODevice>

// Bytes delivered as a pipe delivers them: a sequential device that cannot tell its size
// or what is still to come, and whose reads give a few bytes at a time (1 to 4097 bytes,
// varying from read to read), so a reader that takes a short read for the end of the data,
// or counts only what the device has buffered, fails on it.
class PipeDevice : public QIODevice
{
public:
    explicit PipeDevice(QByteArray data);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* pData, qint64 nMaxSize) override;
    qint64 writeData(const char* pData, qint64 nSize) override;

private:
    QByteArray m_data;
    qint64 m_nPos = 0;
    unsigned m_nRead = 0;
};
