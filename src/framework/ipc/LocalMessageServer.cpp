/*
 * Builds and reads the length prefix that both transports share.
 */
#include "framework/ipc/LocalMessageServer.h"

#include <QtEndian>

QByteArray CLocalMessageServer::Frame(const QByteArray& request)
{
    QByteArray frame(kHeaderBytes, '\0');
    qToBigEndian(quint32(request.size()), frame.data());
    return frame + request;
}

// pHeader needs four readable bytes, at any alignment.
quint32 CLocalMessageServer::FrameLength(const char* pHeader)
{
    return qFromBigEndian<quint32>(pHeader);
}
