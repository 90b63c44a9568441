/*
 * Turns a weekly timetable into iCalendar text with libical and writes it to a file.
 * ChargerCalendrierExport gathers what the year contributes: the first and last day of classes,
 * the school calendar and the time zone. TexteICalendar builds one VCALENDAR that owns a renamed
 * copy of libical's VTIMEZONE and one weekly VEVENT for each present course of each row and day.
 * It then serialises the whole tree. ExporterICalendar writes that text through QSaveFile, so the
 * file is replaced only when the whole write succeeds.
 */
#include "model/ExportICalendar.h"

#include "data/Errors.h"
#include "data/Session.h"
#include "data/TParametre.h"

#include <QDateTime>
#include <QTimeZone>

#include <QSaveFile>

#include <libical/ical.h>

#include <memory>

namespace {

// Lets a unique_ptr own a libical component. Freeing the calendar also frees every component added
// to it, so the VTIMEZONE and the events need no frees of their own.
struct LibererComposant {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Composant = std::unique_ptr<icalcomponent, LibererComposant>;

// Builds a floating date-time from a Qt date and time. The zone is attached only when `zone` is
// given, and no conversion happens here: the fields are copied as they are.
icaltimetype moment(const QDate& date, const QTime& heure, const icaltimezone* zone = nullptr) {
    icaltimetype t = icaltime_null_time();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    t.hour = heure.hour();
    t.minute = heure.minute();
    t.second = heure.second();
    t.is_date = 0;
    t.zone = zone;
    return t;
}

// A date-time property in the school's zone: the local time and its TZID.
icalproperty* avecZone(icalproperty* p, const QByteArray& tzid) {
    icalproperty_add_parameter(p, icalparameter_new_tzid(tzid.constData()));
    return p;
}

// Adds a non-standard property such as X-WR-CALNAME. libical creates it with the value first and
// the name second.
void ajouterX(icalcomponent* c, const char* nom, const QString& valeur) {
    icalproperty* p = icalproperty_new_x(valeur.toUtf8().constData());
    icalproperty_set_x_name(p, nom);
    icalcomponent_add_property(c, p);
}

// The teacher and class lines for an event. The timetable's own subject wins over the course's
// fields: in a teacher's timetable the name is the title with its "Enseignant : " prefix cut off,
// and in a class timetable it is that class's code. A blank teacher adds no line, and "Classes" is
// used only for more than one class.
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

// Starts from the school year's bounds and narrows them to the calendar's first and last days only
// when the calendar is defined. A time-zone setting that is blank after trimming falls back to the
// default name.
CalendrierExport ChargerCalendrierExport(const QString& annee) {
    CalendrierExport c;
    std::tie(c.debut, c.fin) = BornesAnneeScolaire(annee);
    c.calendrier = TCCalendrierScolaire::Charger(annee);
    if (c.calendrier.Defini()) {
        c.debut = c.calendrier.PremierJour();
        c.fin = c.calendrier.DernierJour();
    }
    c.fuseau = TParametre::GetParamValueText(annee, TParametre::FuseauHoraire, TParametre::FuseauHoraireParDefaut)
                   .trimmed();
    if (c.fuseau.isEmpty())
        c.fuseau = TParametre::FuseauHoraireParDefaut;
    return c;
}

// Any exception thrown after the calendar is created leaves it to the unique_ptr, so nothing
// leaks.
QString TexteICalendar(const EmploiDuTemps& edt, const CalendrierExport& annee) {
    const QByteArray tzid = annee.fuseau.toUtf8();
    icaltimezone* zone = icaltimezone_get_builtin_timezone(tzid.constData());
    const QTimeZone fuseau(tzid);
    // Both libraries must know the name: libical supplies the VTIMEZONE, and Qt converts the last
    // start to UTC for UNTIL.
    if (!zone || !fuseau.isValid())
        throw AppError(QStringLiteral("Le fuseau horaire « %1 » (paramètre %2) est inconnu : donnez un nom tel que "
                                      "« Africa/Douala ».")
                           .arg(annee.fuseau, TParametre::FuseauHoraire));
    Composant calendrier(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent* cal = calendrier.get();
    icalcomponent_add_property(cal, icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal, icalproperty_new_prodid("-//VELMIS//Horalinea 2019//FR"));
    icalcomponent_add_property(cal, icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(cal, icalproperty_new_method(ICAL_METHOD_PUBLISH));
    ajouterX(cal, "X-WR-CALNAME", TitreEmploiDuTemps(edt) + QStringLiteral(" (") + edt.annee + QLatin1Char(')'));
    ajouterX(cal, "X-WR-TIMEZONE", annee.fuseau);
    // The zone's rules as libical knows them, under the plain IANA name that
    // calendar programs look up (libical's own names carry a prefix).
    icalcomponent* vtimezone = icalcomponent_new_clone(icaltimezone_get_component(zone));
    // The TZID is renamed, and every X- property is removed. The next property is fetched before
    // the current one is removed, so the walk goes on from a property still in the component.
    if (icalproperty* p = icalcomponent_get_first_property(vtimezone, ICAL_TZID_PROPERTY))
        icalproperty_set_tzid(p, tzid.constData());
    for (icalproperty* p = icalcomponent_get_first_property(vtimezone, ICAL_X_PROPERTY); p;) {
        icalproperty* suivante = icalcomponent_get_next_property(vtimezone, ICAL_X_PROPERTY);
        icalcomponent_remove_property(vtimezone, p);
        icalproperty_free(p);
        p = suivante;
    }
    icalcomponent_add_component(cal, vtimezone);

    // One DTSTAMP, taken in UTC, is shared by every event of this export.
    const icaltimetype maintenant = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
    // Percent-encoding keeps the subject code usable inside the UID, for example when it contains
    // spaces or an @.
    const QByteArray domaine = QStringLiteral("%1-%2").arg(int(edt.type)).arg(edt.sujet.code).toUtf8().toPercentEncoding();
    for (const LigneEDT& ligne : edt.lignes) {
        for (int j = 0; j < 7; ++j) {
            const CoursEDT& c = ligne.jours[j];
            if (!c.present)
                continue;
            // The course's days from the first day of classes to the last:
            // it starts on the first school day, ends on the last, and skips
            // the others between (holidays, closures).
            QList<QDate> classes, sautes;
            // Jumps to the first date on weekday j+1 and then steps a week at a time. For example,
            // if the year starts on a Wednesday (dayOfWeek 3) and j is 0 (Monday), the jump is (1
            // - 3 + 7) % 7 = 5 days, landing on the following Monday. If j is 2, the jump is 0 and
            // the start day itself is used.
            for (QDate d = annee.debut.addDays((j + 1 - annee.debut.dayOfWeek() + 7) % 7); d <= annee.fin;
                 d = d.addDays(7))
                (annee.calendrier.EstJourDeClasse(d) ? classes : sautes).append(d);
            // A weekday with no school day in the whole year produces no event.
            if (classes.isEmpty())
                continue;
            icalcomponent* e = icalcomponent_new(ICAL_VEVENT_COMPONENT);
            // The UID is built from the timetable type, the subject code, the day and the slot id.
            // It therefore stays the same from one export to the next for the same course slot.
            const QByteArray uid = QStringLiteral("edt-%1-%2-%3@horalinea")
                                       .arg(QString::fromLatin1(domaine))
                                       .arg(j + 1)
                                       .arg(ligne.heure.GetId())
                                       .toUtf8();
            icalcomponent_add_property(e, icalproperty_new_uid(uid.constData()));
            icalcomponent_add_property(e, icalproperty_new_dtstamp(maintenant));
            icalcomponent_add_property(
                e, avecZone(icalproperty_new_dtstart(moment(classes.first(), ligne.heure.GetDebut(), zone)), tzid));
            icalcomponent_add_property(
                e, avecZone(icalproperty_new_dtend(moment(classes.first(), ligne.heure.GetFin(), zone)), tzid));
            icalrecurrencetype regle;
            icalrecurrencetype_clear(&regle);
            regle.freq = ICAL_WEEKLY_RECURRENCE;
            regle.interval = 1;
            // UNTIL is in UTC when the start has a zone: the last course's start.
            const QDateTime dernier =
                QDateTime(classes.last(), ligne.heure.GetDebut(), fuseau).toUTC();
            regle.until = moment(dernier.date(), dernier.time(), icaltimezone_get_utc_timezone());
            icalcomponent_add_property(e, icalproperty_new_rrule(regle));
            // Only skipped days strictly between the first and last course are listed. Days
            // outside that range fall outside the recurrence anyway.
            for (const QDate& d : sautes)
                if (d > classes.first() && d < classes.last())
                    icalcomponent_add_property(
                        e, avecZone(icalproperty_new_exdate(moment(d, ligne.heure.GetDebut(), zone)), tzid));
            icalcomponent_add_property(e, icalproperty_new_summary(c.intitule.toUtf8().constData()));
            if (!c.salle.isEmpty())
                icalcomponent_add_property(e, icalproperty_new_location(c.salle.toUtf8().constData()));
            const QString texte = description(edt, c);
            if (!texte.isEmpty())
                icalcomponent_add_property(e, icalproperty_new_description(texte.toUtf8().constData()));
            icalcomponent_add_component(cal, e);
        }
    }
    // The _r variant returns a buffer that the caller owns. It is copied into a QString before
    // being released with free.
    char* ical = icalcomponent_as_ical_string_r(cal);
    const QString resultat = QString::fromUtf8(ical);
    free(ical);
    return resultat;
}

// A failed open, a failed write or a failed commit all raise the same error naming the file.
void ExporterICalendar(const EmploiDuTemps& edt, const CalendrierExport& annee, const QString& chemin) {
    const QByteArray texte = TexteICalendar(edt, annee).toUtf8();
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(texte) < 0 || !fichier.commit())
        throw AppError(QStringLiteral("Impossible d'écrire le fichier « %1 ».").arg(chemin));
}
