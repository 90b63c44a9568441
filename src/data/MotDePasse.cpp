#include "data/MotDePasse.h"

namespace {

// The characters Windows-1252 places in 0x80-0x9F, where Latin-1 has
// control codes.
const QString kWindows1252Extras = QStringLiteral(
    u"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");

bool aUnOctetWindows1252(QChar c) {
    const char16_t code = c.unicode();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return true;
    return kWindows1252Extras.contains(c);
}

}  // namespace

QString HachageMotDePasse(const QString& placeholder) {
    return QStringLiteral("SHA1(CONVERT(%1 USING latin1))").arg(placeholder);
}

QString RefusMotDePasse(const QString& motDePasse) {
    for (qsizetype i = 0; i < motDePasse.size(); ++i) {
        const QChar c = motDePasse.at(i);
        if (aUnOctetWindows1252(c))
            continue;
        // A character outside the first plane is two UTF-16 units: name it whole.
        const QString caractere =
            c.isHighSurrogate() && i + 1 < motDePasse.size() ? motDePasse.mid(i, 2) : QString(c);
        return QStringLiteral("Le mot de passe ne peut pas contenir le caractère « %1 ».\r\n"
                              "Utilisez des lettres (accentuées ou non), des chiffres et les signes du clavier.")
            .arg(caractere);
    }
    return {};
}
