#include "model/TCUtilisateur.h"

#include "data/APDataModule.h"
#include "data/YearDatabase.h"
#include "ui/EntityItems.h"

QList<TCUtilisateur> TCUtilisateur::Liste(const QString& Annee, bool OnlyActif) {
    QString sql = QStringLiteral("SELECT login, etat, nom, is_enseignant FROM %1\n")
                      .arg(TableAnnee(Annee, QStringLiteral("utilisateur")));
    if (OnlyActif)
        sql += QStringLiteral("WHERE etat = '1'\n");
    sql += QStringLiteral("ORDER BY nom ASC");
    QList<TCUtilisateur> liste;
    for (const SqlRow& r : TAPDataModule::instance().select(Connexion::Annee, sql))
        liste.append(TCUtilisateur(r.text(QStringLiteral("login")), {}, r.text(QStringLiteral("etat")),
                                   r.text(QStringLiteral("nom")), r.text(QStringLiteral("is_enseignant"))));
    return liste;
}

void TCUtilisateur::LoadCombobox(QComboBox* ComboBox, const QString& Annee, bool OnlyActif, bool WithAllOption) {
    std::optional<TCUtilisateur> tout;
    if (WithAllOption)
        tout = TCUtilisateur(QStringLiteral("Tout"), {}, QStringLiteral("0"), QStringLiteral("Tout"), QStringLiteral("0"));
    Remplir(ComboBox, Liste(Annee, OnlyActif), [](const TCUtilisateur& u) { return u.GetNom(); }, tout);
}

void TCUtilisateur::FreeCombobox(QComboBox* ComboBox) {
    ViderComboBox(ComboBox);
}
