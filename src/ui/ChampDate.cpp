#include "ui/ChampDate.h"

#include "data/FormatsAffichage.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimeEdit>

#include <algorithm>

namespace {

// Typing in a date or time field, part by part. Qt's own typing edits
// one part at a time from where the cursor stands: a digit typed before
// "13" makes "013" and is refused, a separator typed after a part that
// moved on by itself skips the next part, and every part typed changes the
// value at once (a window that checks the date sees 28/12 on the way to
// 28/11). Here the digits typed are collected, shown as they come, and
// given to the field as one value at the end.
class SaisieParParties : public QObject {
public:
    explicit SaisieParParties(QDateTimeEdit* champ) : QObject(champ), m_champ(champ) {
        m_edition = champ->findChild<QLineEdit*>(QStringLiteral("qt_spinbox_lineedit"));
        lireFormat(champ->displayFormat());
        champ->installEventFilter(this);
        if (m_edition)
            m_edition->installEventFilter(this);
        // A value set by the window meanwhile ends the typing.
        connect(champ, &QDateTimeEdit::dateTimeChanged, this, [this] {
            if (!m_engagement)
                m_enCours = false;
        });
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        switch (evenement->type()) {
        case QEvent::KeyPress:
            return objet == m_champ && touche(static_cast<QKeyEvent*>(evenement));
        case QEvent::ShortcutOverride:  // comes before every key
            // Alt+E while typing: the value first.
            if (m_enCours && !deLaSaisie(static_cast<QKeyEvent*>(evenement)))
                engager();
            return false;
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
            if (m_enCours)
                engager();
            return false;
        default: return false;
        }
    }

private:
    struct Partie {
        QDateTimeEdit::Section type;
        int debut;    // position in the text shown
        int largeur;  // digits
    };

    void lireFormat(const QString& format) {
        static const QString lettres = QStringLiteral("dMyHhms");
        for (int i = 0; i < format.size();) {
            const QChar c = format.at(i);
            int fin = i;
            while (fin < format.size() && format.at(fin) == c)
                ++fin;
            if (lettres.contains(c))
                m_parties.append({typePartie(c), int(i), int(fin - i)});
            i = fin;
        }
    }

    static QDateTimeEdit::Section typePartie(QChar c) {
        switch (c.unicode()) {
        case 'd': return QDateTimeEdit::DaySection;
        case 'M': return QDateTimeEdit::MonthSection;
        case 'y': return QDateTimeEdit::YearSection;
        case 'm': return QDateTimeEdit::MinuteSection;
        case 's': return QDateTimeEdit::SecondSection;
        default: return QDateTimeEdit::HourSection;
        }
    }

    // A part is full when it has all its digits, or when its first digit
    // cannot begin a two-digit value (4 for a day is the 4th).
    bool pleine(int i) const {
        const QString& c = m_chiffres.at(i);
        const Partie& p = m_parties.at(i);
        if (c.size() >= p.largeur)
            return true;
        if (c.size() != 1 || p.largeur != 2)
            return false;
        const int premier = c.at(0).digitValue();
        switch (p.type) {
        case QDateTimeEdit::DaySection: return premier > 3;
        case QDateTimeEdit::MonthSection: return premier > 1;
        case QDateTimeEdit::HourSection: return premier > 2;
        default: return premier > 5;
        }
    }

    static bool sansModificateur(const QKeyEvent* e) {
        return !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    }
    static bool chiffre(const QKeyEvent* e) {
        return e->text().size() == 1 && e->text().at(0) >= QLatin1Char('0') && e->text().at(0) <= QLatin1Char('9');
    }
    static bool separateur(const QKeyEvent* e) {
        return e->text().size() == 1 && QStringLiteral("/-.: ,").contains(e->text().at(0));
    }
    // A key the typing takes (the others give the typing to the field).
    static bool deLaSaisie(const QKeyEvent* e) {
        return sansModificateur(e) && (chiffre(e) || separateur(e) || e->key() == Qt::Key_Backspace ||
                                       e->key() == Qt::Key_Escape);
    }

    bool touche(QKeyEvent* e) {
        if (m_champ->isReadOnly())
            return false;
        if (!sansModificateur(e)) {
            if (m_enCours)
                engager();
            return false;
        }
        const QString texte = e->text();
        if (chiffre(e)) {
            if (!m_enCours)
                commencer();
            if (m_courante >= m_parties.size())
                return true;
            m_chiffres[m_courante].append(texte);
            if (pleine(m_courante))
                ++m_courante;
            avancer();
            return true;
        }
        if (!m_enCours)
            return false;  // Qt's own keys
        if (separateur(e)) {
            if (!m_chiffres.at(m_courante).isEmpty()) {
                ++m_courante;
                avancer();
            }
            return true;
        }
        if (e->key() == Qt::Key_Backspace) {
            if (m_chiffres.at(m_courante).isEmpty() && m_courante > m_premiere)
                --m_courante;
            m_chiffres[m_courante].chop(1);
            if (m_courante == m_premiere && m_chiffres.at(m_courante).isEmpty())
                abandonner();
            else
                afficher();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            abandonner();
            return true;
        }
        // Enter, Tab, the arrows...: the typing is given first; a typing
        // that makes no date keeps Enter from accepting the window on the
        // value shown before.
        return !engager() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter);
    }

    void commencer() {
        m_enCours = true;
        m_premiere = std::clamp(m_champ->currentSectionIndex(), 0, int(m_parties.size()) - 1);
        m_courante = m_premiere;
        m_chiffres = QStringList(m_parties.size());
    }

    void avancer() {
        if (m_courante >= m_parties.size())
            engager();
        else
            afficher();
    }

    // The value before the typing with the parts typed in place of its own,
    // the part being typed completed with '_' and the cursor after it.
    void afficher() {
        QString texte = valeurAffichee();
        int curseur = 0;
        for (int i = m_premiere; i <= m_courante && i < m_parties.size(); ++i) {
            const Partie& p = m_parties.at(i);
            const QString& c = m_chiffres.at(i);
            QString partie = c.leftJustified(p.largeur, QLatin1Char('_'));
            if (i < m_courante)
                partie = QString::number(valeurPartie(i)).rightJustified(p.largeur, QLatin1Char('0'));
            texte.replace(p.debut, p.largeur, partie);
            curseur = p.debut + int(c.size());
        }
        if (!m_edition)
            return;
        const QSignalBlocker silence(m_edition);
        m_edition->setText(texte);
        m_edition->setCursorPosition(curseur);
    }

    // The value of a part from its digits: "26" for a year is 2026; a year
    // of one or three digits is no year (-1).
    int valeurPartie(int i) const {
        const QString& c = m_chiffres.at(i);
        if (m_parties.at(i).type != QDateTimeEdit::YearSection || c.size() == 4)
            return c.toInt();
        return c.size() == 2 ? 2000 + c.toInt() : -1;
    }

    QString valeurAffichee() const { return m_champ->dateTime().toString(m_champ->displayFormat()); }

    // Gives the typing to the field; false (and the field as it was) when
    // it makes no valid value.
    bool engager() {
        m_enCours = false;
        QDate date = m_champ->date();
        QTime heure = m_champ->time();
        int jour = date.day(), mois = date.month(), annee = date.year();
        int h = heure.hour(), mn = heure.minute(), s = heure.second();
        for (int i = m_premiere; i < m_parties.size() && !m_chiffres.at(i).isEmpty(); ++i) {
            const int v = valeurPartie(i);
            switch (m_parties.at(i).type) {
            case QDateTimeEdit::DaySection: jour = v; break;
            case QDateTimeEdit::MonthSection: mois = v; break;
            case QDateTimeEdit::YearSection: annee = v; break;
            case QDateTimeEdit::HourSection: h = v; break;
            case QDateTimeEdit::MinuteSection: mn = v; break;
            default: s = v; break;
            }
        }
        const QDate jourTape(annee, mois, jour);
        const QTime heureTapee(h, mn, s);
        const QDateTime valeur(jourTape, heureTapee, m_champ->timeSpec());
        const bool valide = jourTape.isValid() && heureTapee.isValid() && valeur >= m_champ->minimumDateTime() &&
                            valeur <= m_champ->maximumDateTime();
        if (valide) {
            m_engagement = true;
            m_champ->setDateTime(valeur);
            m_engagement = false;
        }
        remettreTexte();
        return valide;
    }

    void abandonner() {
        m_enCours = false;
        remettreTexte();
    }

    // The field's text back to its value (Qt rewrites it only when the
    // value changes).
    void remettreTexte() {
        if (!m_edition)
            return;
        const QSignalBlocker silence(m_edition);
        m_edition->setText(valeurAffichee());
    }

    QDateTimeEdit* m_champ;
    QLineEdit* m_edition = nullptr;
    QList<Partie> m_parties;
    bool m_enCours = false;
    bool m_engagement = false;
    int m_premiere = 0;
    int m_courante = 0;
    QStringList m_chiffres;  // the digits typed, part by part
};

void Preparer(QDateTimeEdit* champ, const QString& format) {
    champ->setDisplayFormat(format);
    new SaisieParParties(champ);
}

}  // namespace

void PreparerChampDate(QDateEdit* date) {
    date->setCalendarPopup(true);
    Preparer(date, kFormatDateAffichee);
}

void PreparerChampHeure(QTimeEdit* heure) {
    Preparer(heure, kFormatHeureAffichee);
}

QDateEdit* CreerChampDate(QWidget* parent, const QString& nom) {
    auto* date = new QDateEdit(parent);
    date->setObjectName(nom);
    PreparerChampDate(date);
    return date;
}

QTimeEdit* CreerChampHeure(QWidget* parent, const QString& nom) {
    auto* heure = new QTimeEdit(parent);
    heure->setObjectName(nom);
    PreparerChampHeure(heure);
    return heure;
}
