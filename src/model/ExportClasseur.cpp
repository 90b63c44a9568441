/*
 * Builds an .xlsx workbook through libxlsxwriter, with one sheet per schedule. ExporterClasseur
 * hands the work to EcrireFichierEnUneFois, which supplies a provisional path, and opens the
 * workbook there. creerFormats makes the formats once, and every sheet shares them. Each sheet
 * name comes from NomDeFeuille and is made free by nomLibre against the names already used in this
 * workbook. ecrireFeuille then lays out one schedule: three title lines, the header row, a row per
 * slot, the hours of each day and the closing totals.
 */
#include "model/ExportClasseur.h"

#include "data/EcritureFichier.h"
#include "data/Errors.h"
#include "model/Jours.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <xlsxwriter.h>

namespace {

// Rows are zero-based: rows 0 to 2 hold the three title lines, so the first slot lands on row 4.
constexpr int kLigneTitres = 3;  // "Horaires" and the days

// libxlsxwriter takes char pointers, so callers pass constData() of the returned temporary. That
// temporary lives until the end of the call's full expression.
QByteArray utf8(const QString& texte) {
    return texte.toUtf8();
}

// These formats are created by workbook_add_format, belong to the workbook and stay usable only
// until it is closed.
struct Formats {
    lxw_format* titre;
    lxw_format* gras;
    lxw_format* entete;
    lxw_format* cellule;
    lxw_format* pause;
    lxw_format* nombre;
};

Formats creerFormats(lxw_workbook* wb) {
    Formats f{};
    f.titre = workbook_add_format(wb);
    format_set_bold(f.titre);
    format_set_font_size(f.titre, 14);
    f.gras = workbook_add_format(wb);
    format_set_bold(f.gras);
    f.entete = workbook_add_format(wb);
    format_set_bold(f.entete);
    format_set_border(f.entete, LXW_BORDER_THIN);
    format_set_align(f.entete, LXW_ALIGN_CENTER);
    format_set_bg_color(f.entete, 0xDDEBF7);
    f.cellule = workbook_add_format(wb);
    format_set_border(f.cellule, LXW_BORDER_THIN);
    format_set_text_wrap(f.cellule);
    format_set_align(f.cellule, LXW_ALIGN_CENTER);
    format_set_align(f.cellule, LXW_ALIGN_VERTICAL_CENTER);
    f.pause = workbook_add_format(wb);
    format_set_border(f.pause, LXW_BORDER_THIN);
    format_set_text_wrap(f.pause);
    format_set_align(f.pause, LXW_ALIGN_CENTER);
    format_set_align(f.pause, LXW_ALIGN_VERTICAL_CENTER);
    format_set_bg_color(f.pause, 0xC0C0C0);
    f.nombre = workbook_add_format(wb);
    format_set_bold(f.nombre);
    format_set_border(f.nombre, LXW_BORDER_THIN);
    format_set_align(f.nombre, LXW_ALIGN_CENTER);
    return f;
}

// "Nom (2)", "Nom (3)"... within 31 characters until the name is free.
QString nomLibre(const QString& nom, QSet<QString>& pris) {
    // Each candidate is rebuilt from the original name, so suffixes never pile up. Names are
    // compared lowercased, so "Classe a" takes a number when "Classe A" is taken. Example: a taken
    // 31-character name becomes its first 27 characters plus " (2)", which is again 31.
    QString candidat = nom;
    for (int n = 2; pris.contains(candidat.toLower()); ++n) {
        const QString suffixe = QStringLiteral(" (%1)").arg(n);
        candidat = nom.left(31 - suffixe.size()) + suffixe;
    }
    pris.insert(candidat.toLower());
    return candidat;
}

QString totalTexte(const EmploiDuTemps& edt) {
    const int total = edt.total();
    // A schedule with no hours gets no total line from the caller.
    if (total == 0)
        return {};
    if (edt.type == TypeEmploiDuTemps::Enseignant)
        return QStringLiteral("Nombre d'heures faites : ") + QString::number(total);
    return QString::number(total) + QStringLiteral(" heures de cours par semaine");
}

void ecrireFeuille(lxw_worksheet* ws, const EmploiDuTemps& edt, const Formats& f) {
    worksheet_set_column(ws, 0, 0, 14, nullptr);
    worksheet_set_column(ws, 1, 7, 22, nullptr);
    worksheet_write_string(ws, 0, 0, utf8(QStringLiteral("Emploi du Temps")).constData(), f.titre);
    worksheet_write_string(ws, 1, 0, utf8(TitreEmploiDuTemps(edt)).constData(), f.gras);
    QString ecole = QStringLiteral("Année scolaire: ") + edt.annee;
    if (edt.etablissement && !edt.etablissement->nomFr.isEmpty())
        ecole = edt.etablissement->nomFr + QStringLiteral(" - ") + ecole;
    worksheet_write_string(ws, 2, 0, utf8(ecole).constData(), nullptr);

    worksheet_write_string(ws, kLigneTitres, 0, "Horaires", f.entete);
    for (int j = 0; j < 7; ++j)
        worksheet_write_string(ws, kLigneTitres, lxw_col_t(j + 1), utf8(kNomsJours[j]).constData(), f.entete);
    lxw_row_t r = kLigneTitres + 1;
    for (const LigneEDT& l : edt.lignes) {
        lxw_format* format = l.heure.IsPause() ? f.pause : f.cellule;
        worksheet_set_row(ws, r, 32, nullptr);
        const QString plage = l.heure.GetDebut().toString(QStringLiteral("HH:mm")) + QStringLiteral(" - ") +
                              l.heure.GetFin().toString(QStringLiteral("HH:mm"));
        worksheet_write_string(ws, r, 0, utf8(plage).constData(), format);
        for (int j = 0; j < 7; ++j)
            worksheet_write_string(ws, r, lxw_col_t(j + 1), utf8(TexteCellule(edt.type, l.jours[j])).constData(),
                                   format);
        ++r;
    }
    // Example: with five slots, the header sits on row 3, the slots on rows 4 to 8 and this row on
    // row 9.
    worksheet_write_string(ws, r, 0, "Heures", f.entete);
    for (int j = 0; j < 7; ++j) {
        // A day with no hours gets a blank cell that still carries the bordered format.
        if (edt.heuresParJour[j] > 0)
            worksheet_write_number(ws, r, lxw_col_t(j + 1), edt.heuresParJour[j], f.nombre);
        else
            worksheet_write_blank(ws, r, lxw_col_t(j + 1), f.nombre);
    }
    // This leaves one empty row. In the example above, the total goes on row 11 and the classes
    // line after it; each is written only when it is not empty.
    r += 2;
    const QString total = totalTexte(edt);
    if (!total.isEmpty())
        worksheet_write_string(ws, r++, 0, utf8(total).constData(), f.gras);
    if (!edt.classesTenues.isEmpty())
        worksheet_write_string(ws, r++, 0,
                               utf8(QStringLiteral("Classes tenues : ") + edt.classesTenues.join(QStringLiteral(", ")))
                                   .constData(),
                               f.gras);
}

}  // namespace

QString NomDeFeuille(const EmploiDuTemps& edt) {
    QString nom;
    switch (edt.type) {
    case TypeEmploiDuTemps::Classe: nom = QStringLiteral("Classe ") + edt.sujet.code; break;
    case TypeEmploiDuTemps::Enseignant:
        nom = edt.sujet.nom + QLatin1Char(' ') + edt.sujet.prenom;
        nom = nom.simplified() + QStringLiteral(" ") + edt.sujet.code;
        break;
    case TypeEmploiDuTemps::Salle: nom = QStringLiteral("Salle ") + edt.sujet.libelle; break;
    }
    for (QChar& c : nom)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char('_');
    nom = nom.trimmed();
    // A name may not start or end with an apostrophe either.
    while (nom.startsWith(QLatin1Char('\'')))
        nom.remove(0, 1);
    // Leading apostrophes are removed before the cut to 31 characters and trailing ones after it,
    // because the cut can leave a new apostrophe at the end.
    nom = nom.left(31);
    while (nom.endsWith(QLatin1Char('\'')))
        nom.chop(1);
    // A name left empty, for instance one made only of apostrophes, falls back to "Feuille";
    // nomLibre then numbers any repeats.
    return nom.isEmpty() ? QStringLiteral("Feuille") : nom;
}

void ExporterClasseur(const QList<const EmploiDuTemps*>& emplois, const QString& chemin) {
    EcrireFichierEnUneFois(chemin, [&](const QString& provisoire) {
        const QByteArray fichier = QFile::encodeName(provisoire);
        lxw_workbook* wb = workbook_new(fichier.constData());
        if (!wb)
            throw AppError(MessageEcritureImpossible(chemin));
        const Formats formats = creerFormats(wb);
        QSet<QString> pris;
        for (const EmploiDuTemps* edt : emplois) {
            // The sheet name is made free before its bytes are handed over. pris is shared by all
            // sheets of this workbook.
            const QByteArray nom = utf8(nomLibre(NomDeFeuille(*edt), pris));
            lxw_worksheet* ws = workbook_add_worksheet(wb, nom.constData());
            if (!ws) {
                // workbook_close also frees the workbook, so nothing stays allocated when the
                // error is thrown.
                workbook_close(wb);
                throw AppError(QStringLiteral("La feuille « %1 » ne peut pas être créée.").arg(QString::fromUtf8(nom)));
            }
            ecrireFeuille(ws, *edt, formats);
        }
        // An empty list still yields a workbook with one blank sheet.
        if (emplois.isEmpty())
            workbook_add_worksheet(wb, "Emplois du temps");
        // The workbook is assembled and saved on close, so write errors surface here, reported
        // with libxlsxwriter's own message.
        const lxw_error erreur = workbook_close(wb);
        if (erreur != LXW_NO_ERROR)
            throw AppError(QStringLiteral("Impossible d'écrire le fichier « %1 » (%2).")
                               .arg(chemin, QString::fromUtf8(lxw_strerror(erreur))));
    });
}
