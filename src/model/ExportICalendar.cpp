#include "model/ExportICalendar.h"

#include "data/Errors.h"
#include "data/Session.h"

#include <QSaveFile>

#include <libical/ical.h>

#include <memory>

namespace {

struct LibererComposant {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Composant = std::unique_ptr<icalcomponent, LibererComposant>;

icaltimetype moment(const QDate& date, const QTime& heure) {
    icaltimetype t = icaltime_null_time();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    t.hour = heure.hour();
    t.minute = heure.minute();
    t.second = heure.second();
    t.is_date = 0;
    return t;
}

void ajouterX(icalcomponent* c, const char* nom, const QString& valeur) {
    icalproperty* p = icalproperty_new_x(valeur.toUtf8().constData());
    icalproperty_set_x_name(p, nom);
    icalcomponent_add_property(c, p);
}

QString description(const EmploiDuTemps& edt, const CoursEDT& c) {
    QStringList lignes;
    const QString enseignant = edt.type == TypeEmploiDuTemps::Enseignant
                                   ? TitreEmploiDuTemps(edt).mid(QStringLiteral("Enseignant : ").size())
                                   : c.enseignant;
    if (!enseignant.trimmed().isEmpty())
        lignes.append(QStringLiteral("Enseignant : ") + enseignant);
    const QStringList classes = edt.type == TypeEmploiDuTemps::Classe ? QStringList{edt.sujet.code} : c.classes;
    if (!classes.isEmpty())
        lignes.append((classes.size() > 1 ? QStringLiteral("Classes : ") : QStringLiteral("Classe : ")) +
                      classes.join(QStringLiteral(", ")));
    return lignes.join(QLatin1Char('\n'));
}

}  // namespace

QString TexteICalendar(const EmploiDuTemps& edt, const QDate& debut, const QDate& fin) {
    Composant calendrier(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent* cal = calendrier.get();
    icalcomponent_add_property(cal, icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal, icalproperty_new_prodid("-//VELMIS//Horalinea 2019//FR"));
    icalcomponent_add_property(cal, icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(cal, icalproperty_new_method(ICAL_METHOD_PUBLISH));
    ajouterX(cal, "X-WR-CALNAME", TitreEmploiDuTemps(edt) + QStringLiteral(" (") + edt.annee + QLatin1Char(')'));

    const icaltimetype maintenant = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
    const QByteArray domaine = QStringLiteral("%1-%2").arg(int(edt.type)).arg(edt.sujet.code).toUtf8().toPercentEncoding();
    for (const LigneEDT& ligne : edt.lignes) {
        for (int j = 0; j < 7; ++j) {
            const CoursEDT& c = ligne.jours[j];
            if (!c.present)
                continue;
            // The first day of the year that falls on this weekday.
            const QDate premier = debut.addDays((j + 1 - debut.dayOfWeek() + 7) % 7);
            if (premier > fin)
                continue;
            icalcomponent* e = icalcomponent_new(ICAL_VEVENT_COMPONENT);
            const QByteArray uid = QStringLiteral("edt-%1-%2-%3@horalinea")
                                       .arg(QString::fromLatin1(domaine))
                                       .arg(j + 1)
                                       .arg(ligne.heure.GetId())
                                       .toUtf8();
            icalcomponent_add_property(e, icalproperty_new_uid(uid.constData()));
            icalcomponent_add_property(e, icalproperty_new_dtstamp(maintenant));
            icalcomponent_add_property(e, icalproperty_new_dtstart(moment(premier, ligne.heure.GetDebut())));
            icalcomponent_add_property(e, icalproperty_new_dtend(moment(premier, ligne.heure.GetFin())));
            icalrecurrencetype regle;
            icalrecurrencetype_clear(&regle);
            regle.freq = ICAL_WEEKLY_RECURRENCE;
            regle.interval = 1;
            regle.until = moment(fin, QTime(23, 59, 59));
            icalcomponent_add_property(e, icalproperty_new_rrule(regle));
            icalcomponent_add_property(e, icalproperty_new_summary(c.intitule.toUtf8().constData()));
            if (!c.salle.isEmpty())
                icalcomponent_add_property(e, icalproperty_new_location(c.salle.toUtf8().constData()));
            const QString texte = description(edt, c);
            if (!texte.isEmpty())
                icalcomponent_add_property(e, icalproperty_new_description(texte.toUtf8().constData()));
            icalcomponent_add_component(cal, e);
        }
    }
    char* ical = icalcomponent_as_ical_string_r(cal);
    const QString resultat = QString::fromUtf8(ical);
    free(ical);
    return resultat;
}

void ExporterICalendar(const EmploiDuTemps& edt, const QDate& debut, const QDate& fin, const QString& chemin) {
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(TexteICalendar(edt, debut, fin).toUtf8()) < 0 ||
        !fichier.commit())
        throw AppError(QStringLiteral("Impossible d'écrire le fichier « %1 ».").arg(chemin));
}
