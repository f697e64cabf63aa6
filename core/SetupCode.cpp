/*
 * Checks a typed access code against the code kept in a setting, first writing the default into
 * any setting that is unset. Both codes are trimmed, hashed with libsodium's generic hash and
 * compared in constant time. setupCodeKey and officeToolsCodeKey name the two settings, and each
 * public check passes its own default.
 */
#include "SetupCode.h"
#include "RegSettings.h"

#include <sodium.h>
#include <stdexcept>

namespace kovra {

namespace {

constexpr const char* kDefaultSetupCode = "5071846302";
constexpr const char* kDefaultOfficeToolsCode = "7302815946";

QByteArray digest(const QByteArray& text)
{
    // The digest always has crypto_generichash_BYTES bytes whatever the text's length, so the two
    // digests in AccessCodeMatches can be compared over one digest's size.
    QByteArray out(crypto_generichash_BYTES, '\0');
    // No key is given, so the same text always gives the same digest.
    crypto_generichash(reinterpret_cast<unsigned char*>(out.data()), size_t(out.size()),
                       reinterpret_cast<const unsigned char*>(text.constData()), size_t(text.size()), nullptr, 0);
    return out;
}

// The long-standing code lives in its setting, where the administrator
// sees and changes it; a file that cannot be written still takes the same
// code.
void keepInSetting(const QString& settingKey, const QString& defaultCode)
{
    if (RegSettings::value(settingKey).isValid())
        return;
    // A failed write is ignored; AccessCodeMatches still reads the setting with the default as its
    // fallback, so the check works the same.
    try {
        RegSettings::setValue(settingKey, defaultCode);
    } catch (const std::runtime_error&) {
    }
}

QString setupCodeKey() { return RegSettings::AccSetupKey + QStringLiteral("SetupCode"); }
QString officeToolsCodeKey() { return RegSettings::AccSetupKey + QStringLiteral("OfficeToolsCode"); }

}  // namespace

void KeepAccessCodesInSettings()
{
    keepInSetting(setupCodeKey(), QString::fromLatin1(kDefaultSetupCode));
    keepInSetting(officeToolsCodeKey(), QString::fromLatin1(kDefaultOfficeToolsCode));
}

bool AccessCodeMatches(const QString& settingKey, const QString& defaultCode, const QString& typed)
{
    // This must succeed before any other libsodium call; calling it again after a success is
    // harmless.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not start");
    keepInSetting(settingKey, defaultCode);
    const QString code = RegSettings::value(settingKey, defaultCode).toString().trimmed();
    const QString given = typed.trimmed();
    if (code.isEmpty() || given.isEmpty())
        return false;
    const QByteArray a = digest(code.toUtf8());
    const QByteArray b = digest(given.toUtf8());
    return sodium_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

bool SetupCodeMatches(const QString& typed)
{
    return AccessCodeMatches(setupCodeKey(), QString::fromLatin1(kDefaultSetupCode), typed);
}

bool OfficeToolsCodeMatches(const QString& typed)
{
    return AccessCodeMatches(officeToolsCodeKey(), QString::fromLatin1(kDefaultOfficeToolsCode), typed);
}

}  // namespace kovra
