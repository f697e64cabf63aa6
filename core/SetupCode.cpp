#include "SetupCode.h"
#include "RegSettings.h"

#include <sodium.h>
#include <stdexcept>

namespace kovra {

namespace {

constexpr const char* kDefaultSetupCode = "5071846302";

QByteArray digest(const QByteArray& text)
{
    QByteArray out(crypto_generichash_BYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(out.data()), size_t(out.size()),
                       reinterpret_cast<const unsigned char*>(text.constData()), size_t(text.size()), nullptr, 0);
    return out;
}

}  // namespace

bool SetupCodeMatches(const QString& typed)
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not start");
    const QString code =
        RegSettings::value(RegSettings::AccSetupKey + QStringLiteral("SetupCode"), QString::fromLatin1(kDefaultSetupCode))
            .toString()
            .trimmed();
    const QString given = typed.trimmed();
    if (code.isEmpty() || given.isEmpty())
        return false;
    const QByteArray a = digest(code.toUtf8());
    const QByteArray b = digest(given.toUtf8());
    return sodium_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

}  // namespace kovra
