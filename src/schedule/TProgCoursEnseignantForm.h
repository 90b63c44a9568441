#pragma once

#include "schedule/FenetreProgCours.h"

// One teacher's week across all rooms: the room, lesson and classes come
// from the room, lesson and classes chooser.
class TProgCoursEnseignantForm : public FenetreProgCours {
    Q_OBJECT
public:
    explicit TProgCoursEnseignantForm(const TCEnseignant& enseignant, QWidget* parent = nullptr);

    // Opens the grid of the teacher with this matricule.
    static void Ouvrir(QWidget* parent, const QString& matricule);

    TCEnseignant CEnseignant;
    bool DisponobiliteEnseignantVisible = false;
    QPushButton* ButtonEDTEnseignant;

public slots:
    void ButtonEDTEnseignantClick();

protected:
    QList<TCCours> LireCours() override;
    QString TexteCellule(const TCCours& cours) const override;
    void OuvrirChoix() override;
    QString EnseignantDuMessage(const QList<TCClasseLecon>& allocations) const override;
    QString MatriculeFenetre() const override { return CEnseignant.GetMatricule(); }
};
