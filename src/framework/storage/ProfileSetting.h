#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

// One key of the program's settings with its type and its default: read as that type
// (the default when the key is missing or holds something else), written as it.
template <class T>
class CProfileSetting
{
public:
    CProfileSetting(QString strKey, T defaultValue = T{}) : m_strKey(std::move(strKey)), m_default(std::move(defaultValue)) {}

    const QString& Key() const { return m_strKey; }
    const T& Default() const { return m_default; }

    // The stored value as it is (QVariant), for readers that check it before converting.
    QVariant Stored(const QSettings& settings) const { return settings.value(m_strKey); }
    T Read(const QSettings& settings) const
    {
        const QVariant value = settings.value(m_strKey);
        return value.isValid() && value.canConvert<T>() ? value.value<T>() : m_default;
    }
    void Write(QSettings& settings, const T& value) const { settings.setValue(m_strKey, value); }

private:
    QString m_strKey;
    T m_default;
};
