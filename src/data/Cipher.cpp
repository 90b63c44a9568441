/*
 * Turns text into the suite's stored-secret form and back. The pass phrase gives a 24-byte key,
 * and that key gives an initial vector. The text's UTF-16LE bytes then go through AES-192 in 8-bit
 * cipher feedback with OpenSSL, and the result travels as Base64. Each call builds and frees its
 * own OpenSSL contexts, so calls share no state and may come in any order. ProgramPassPhrase
 * supplies the phrase from the workstation's settings, or a built-in one.
 */
#include "data/Cipher.h"

#include "data/IniFile.h"
#include "platform/SystemInfo.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QStringDecoder>

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace {

constexpr int kKeyLength = 24;   // AES-192
constexpr int kBlockLength = 16;

// Each UTF-16 code unit is written low byte first, whatever the host's byte order. For example,
// 'é' (U+00E9) gives E9 00. A character outside the basic plane is two units, so it gives four
// bytes.
QByteArray utf16le(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (QChar c : text) {
        const char16_t unit = c.unicode();
        bytes.append(char(unit & 0xFF));
        bytes.append(char(unit >> 8));
    }
    return bytes;
}

QByteArray keyFor(const QString& passPhrase) {
    QByteArray key = QCryptographicHash::hash(utf16le(passPhrase), QCryptographicHash::Sha1);
    // SHA-1 yields 20 bytes, so four zero bytes are appended and the key is always exactly
    // kKeyLength long.
    key.append(QByteArray(kKeyLength - key.size(), '\0'));
    return key;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Throws instead of returning null, so callers can use get() at once. The deleter frees the
// context on every exit, throws included.
CipherContext newContext() {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        throw CipherError(QStringLiteral("Le chiffrement n'est pas disponible."));
    return ctx;
}

QByteArray initialVector(const QByteArray& key) {
    CipherContext ctx = newContext();
    std::array<unsigned char, kBlockLength> zero{};
    // The buffer is sized for the most EVP_EncryptUpdate may write. With padding off, exactly one
    // 16-byte block must come out, and that block is the vector.
    std::array<unsigned char, kBlockLength * 2> out{};
    int written = 0;
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_192_ecb(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.constData()), nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data(), &written, zero.data(), kBlockLength) != 1 ||
        written != kBlockLength)
        throw CipherError(QStringLiteral("Le chiffrement n'est pas disponible."));
    return QByteArray(reinterpret_cast<const char*>(out.data()), kBlockLength);
}

// Runs CFB-8 in one direction; a fresh context per call so that every value
// starts from the same vector, as the suite's other products expect.
QByteArray cfb8(const QByteArray& input, const QString& passPhrase, bool encrypt) {
    QByteArray key = keyFor(passPhrase);
    const QByteArray iv = initialVector(key);
    CipherContext ctx = newContext();
    // CFB-8 is a stream mode, so the output ends up the same length as the input. The extra block
    // only gives the final call room, and truncate trims the buffer back to what was written.
    QByteArray output(input.size() + kBlockLength, '\0');
    int written = 0;
    int finalWritten = 0;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* ivBytes = reinterpret_cast<const unsigned char*>(iv.constData());
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    const auto* in = reinterpret_cast<const unsigned char*>(input.constData());
    const bool ok = EVP_CipherInit_ex(ctx.get(), EVP_aes_192_cfb8(), nullptr, keyBytes, ivBytes,
                                      encrypt ? 1 : 0) == 1 &&
                    EVP_CipherUpdate(ctx.get(), out, &written, in, int(input.size())) == 1 &&
                    EVP_CipherFinal_ex(ctx.get(), out + written, &finalWritten) == 1;
    // The key copy is wiped before the success test, so it is cleared on the failing path too.
    key.fill('\0');
    if (!ok)
        throw CipherError(QStringLiteral("Le chiffrement a échoué."));
    output.truncate(written + finalWritten);
    return output;
}

}  // namespace

QString EncryptText(const QString& text, const QString& passPhrase) {
    // Base64 is pure ASCII, so the Latin-1 conversion is exact. For example, "ab" gives 4 bytes,
    // then 4 enciphered bytes, then 8 Base64 characters.
    return QString::fromLatin1(cfb8(utf16le(text), passPhrase, true).toBase64());
}

QString DecryptText(const QString& text, const QString& passPhrase) {
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // Surrounding whitespace was trimmed, and any other invalid character aborts decoding. An odd
    // byte count cannot be whole UTF-16 units, so 3 decoded bytes are refused before deciphering.
    if (!decoded || decoded.decoded.size() % 2 != 0)
        throw CipherError(QStringLiteral("La valeur chiffrée n'est pas valide."));
    const QByteArray clear = cfb8(decoded.decoded, passPhrase, false);
    QStringDecoder decoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
    QString result = decoder.decode(clear);
    // A wrong pass phrase deciphers to noise, which often contains invalid UTF-16 such as a lone
    // surrogate. That sets the decoder's error flag.
    if (decoder.hasError())
        throw CipherError(QStringLiteral("La valeur chiffrée n'est pas valide."));
    return result;
}

// horalinea.ini is read again on every call. A missing file, section or key, or an empty value,
// gives the built-in phrase.
QString ProgramPassPhrase() {
    static const QString kDefault = QStringLiteral("4826vorlim");
    const QString path = QDir(platform::systemDirectory()).filePath(QStringLiteral("horalinea.ini"));
    const IniFile ini = IniFile::read(path);
    const QString configured = ini.value(QStringLiteral("chiffrement"), QStringLiteral("phrase_secrete"));
    return configured.isEmpty() ? kDefault : configured;
}
