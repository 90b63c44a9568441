#pragma once

#include <QList>
#include <QString>

// A lesson, a subject as the schedule knows it (table lecon).
class TCLecon {
public:
    TCLecon() = default;
    TCLecon(const QString& Code, const QString& Intitule) : m_code(Code), m_intitule(Intitule) {}

    const QString& GetCode() const { return m_code; }
    void SetCode(const QString& Code) { m_code = Code; }
    const QString& GetIntitule() const { return m_intitule; }
    void SetIntitule(const QString& Libelle) { m_intitule = Libelle; }

    // Every lesson by title.
    static QList<TCLecon> Liste(const QString& Annee);


private:
    QString m_code;
    QString m_intitule;
};
