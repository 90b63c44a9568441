#pragma once

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

#include <memory>

namespace Poppler {
class Document;
}

// The user manual shown inside the program: the pages of a PDF one below the
// other, drawn as they come into view. Page Up / Page Down go from page to
// page, Ctrl++ / Ctrl+- zoom, "Pleine largeur" fits the page to the window
// (the zoom it opens with), Escape closes.
class TVisionneuseManuel : public QDialog {
    Q_OBJECT
public:
    explicit TVisionneuseManuel(QWidget* parent = nullptr);
    ~TVisionneuseManuel() override;

    // Reads the document; false when it is not a PDF that can be shown
    // (unreadable, damaged, protected or without pages).
    bool Ouvrir(const QString& chemin);

    int NombrePages() const { return int(m_pages.size()); }
    // The page at the top of the view, from 1.
    int PageCourante() const;
    // Pixels of the screen per point of the page (1/72 inch).
    double Echelle() const { return m_echelle; }
    bool EnPleineLargeur() const { return m_pleineLargeur; }
    // The picture of a page (from 0) as it is drawn at the current zoom.
    QImage ImagePage(int index);

    QScrollArea* ZonePages;
    QSpinBox* SpinPage;
    QLabel* LabelNombrePages;
    QLabel* LabelZoom;
    QPushButton* BitBtnPrecedente;
    QPushButton* BitBtnSuivante;
    QPushButton* BitBtnZoomMoins;
    QPushButton* BitBtnZoomPlus;
    QPushButton* BitBtnPleineLargeur;
    QPushButton* BitBtnFermer;

public slots:
    void AllerALaPage(int numero);  // from 1, kept within the document
    void PagePrecedente();
    void PageSuivante();
    void ZoomPlus();
    void ZoomMoins();
    void PleineLargeur();

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool traiterTouche(QKeyEvent* event);
    void changerEchelle(double echelle, bool pleineLargeur);
    double echellePleineLargeur() const;
    void dimensionnerPages();
    void dessinerPagesVisibles();
    void actualiserIndicateurs();
    QImage rendre(int index) const;

    std::unique_ptr<Poppler::Document> m_document;
    QWidget* m_colonne;
    QList<QLabel*> m_pages;
    QList<QSizeF> m_taillesPoints;
    QList<bool> m_dessinees;
    double m_echelle = 1.0;
    bool m_pleineLargeur = true;
    // The page last asked for, shown as current until the user scrolls: the
    // last pages cannot all come to the top of the view.
    int m_pageImposee = 0;
    bool m_defilementImpose = false;
};
